// failing_platform.cpp - a Qt platform plugin that gives up while it starts,
// as a frame-buffer or GPU plugin does on a machine without one: it warns,
// then reports a fatal error, after which Qt aborts.  Nothing can tell
// beforehand that it will, so it stands for every such plugin in the tests.
#include <QObject>
#include <QtGlobal>

class FailingPlatform : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3"
                          FILE "failing_platform.json")
public:
    FailingPlatform()
    {
        qWarning("failing platform: no device");
        qFatal("failing platform: cannot start");
    }
};

#include "failing_platform.moc"
