// graph_keys.cpp - the graph's table of keys and gestures.
#include "graph_keys.h"

#include <QKeySequence>

namespace graph_keys {

// Holds the graph's keys and gestures as two fixed tables and turns their entries into text for
// the user. The tables are built on first use and not changed afterwards, so references to them
// and the pointers find() returns stay good while the program runs. find() searches the same table
// that keys() hands out.
const std::vector<Key> &keys()
{
    // = is the + key without Shift on many keyboards.
    static const std::vector<Key> table = {
        // Not window-wide: the viewer's View > Fit has Home, and two
        // shortcuts on one key would leave it to neither.
        {Qt::Key_Home, Step::Fit, false, "fit the view to the shown curves"},
        {Qt::Key_Plus, Step::ZoomIn, true, "zoom in around the middle of the view"},
        {Qt::Key_Equal, Step::ZoomIn, true, "zoom in around the middle of the view"},
        {Qt::Key_Minus, Step::ZoomOut, true, "zoom out around the middle of the view"},
        {Qt::Key_Left, Step::PanLeft, true, "move the view left by a tenth"},
        {Qt::Key_Right, Step::PanRight, true, "move the view right by a tenth"},
        {Qt::Key_Up, Step::PanUp, true, "move the view up by a tenth"},
        {Qt::Key_Down, Step::PanDown, true, "move the view down by a tenth"},
        {Qt::Key_Escape, Step::CancelRectangle, false, "drop the zoom rectangle being drawn"},
    };
    return table;
}

const Key *find(int key)
{
    // The first match wins, so a key should stand in the table once; one step may have several
    // keys, as + and = do.
    for (const Key &k : keys())
        if (k.key == key)
            return &k;
    return nullptr;
}

QString keyText(const Key &key)
{
    return QKeySequence(key.key).toString(QKeySequence::NativeText);
}

const std::vector<Gesture> &gestures()
{
    // The zoom rows use the constants that the mouse handlers test, so changing a constant changes
    // both. The rows themselves are text: a new one adds no behaviour until a handler in UirGraph
    // answers it.
    static const std::vector<Gesture> table = {
        {Qt::NoModifier, "Wheel", "zoom in or out around the pointer"},
        {kZoomXOnly, "Wheel", "zoom x only"},
        {kZoomYOnly, "Wheel", "zoom y only"},
        {Qt::NoModifier, "Drag", "move the view"},
        {kZoomToRectangle, "Drag", "zoom to the rectangle drawn"},
        {Qt::NoModifier, "Double-click", "fit the view to the shown curves"},
        {Qt::NoModifier, "Rest the pointer on a point",
         "name it: its curve, row, line in the file, x and y"},
        {Qt::NoModifier, "Click a legend entry", "hide or show that curve"},
        {Qt::NoModifier, "Double-click a legend entry", "show only that curve"},
        {Qt::NoModifier, "Right-click a legend entry", "show only that curve, or all of them"},
        {Qt::NoModifier, "Drag the legend", "move it out of the way"},
    };
    return table;
}

// Without modifiers the gesture's own words come back unchanged; with kZoomXOnly, "Wheel" becomes
// "Ctrl+Wheel" where the platform writes Control as Ctrl.
QString gestureText(const Gesture &gesture)
{
    // A sequence of modifiers alone reads "Ctrl+", ready for the gesture.
    const QString held =
        gesture.modifiers == Qt::NoModifier
            ? QString()
            : QKeySequence(QKeyCombination(gesture.modifiers, Qt::Key(0)))
                  .toString(QKeySequence::NativeText);
    return held + QLatin1String(gesture.gesture);
}

} // namespace graph_keys
