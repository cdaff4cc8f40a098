// graph_keys.h - the graph's keys and mouse gestures, each said once: the
// graph dispatches its keys through this table and takes the modifiers of
// its gestures from it, and Help > Keys and mouse lists the same entries,
// so the window's help cannot tell a different story from the graph.
#ifndef COLVANTRIX_UIRUNTIME_QT_GRAPH_KEYS_H
#define COLVANTRIX_UIRUNTIME_QT_GRAPH_KEYS_H

#include <Qt>
#include <QString>

#include <vector>

namespace graph_keys {

// What a view key does to the graph.
enum class Step : int {
    Fit,             // back to the view that fits the shown curves
    ZoomIn,          // around the centre of the view
    ZoomOut,
    PanLeft,         // by a tenth of the view (of its decades on a log axis)
    PanRight,
    PanUp,
    PanDown,
    CancelRectangle, // drops a rectangle zoom under way
};

struct Key {
    Qt::Key key;
    Step step;
    // Answered wherever the focus is in the window; otherwise only while
    // the graph has the focus.
    bool windowWide;
    const char *what; // what it does, in the user's words
};

// Every view key, in the order the help lists them.  Keys that do the same
// step follow each other.
const std::vector<Key> &keys();

// The entry of `key` (a Qt::Key), or null when the graph does not take it.
const Key *find(int key);

// The key as the user reads it on this platform ("Home", "Left").
QString keyText(const Key &key);

// The modifiers that change what the wheel and a drag do.
constexpr Qt::KeyboardModifier kZoomXOnly = Qt::ControlModifier;  // with the wheel
constexpr Qt::KeyboardModifier kZoomYOnly = Qt::ShiftModifier;    // with the wheel
constexpr Qt::KeyboardModifier kZoomToRectangle = Qt::ControlModifier; // with a drag

struct Gesture {
    Qt::KeyboardModifiers modifiers; // held during it
    const char *gesture;             // "Wheel", "Drag the legend", ...
    const char *what;                // what it does, in the user's words
};

// Every mouse gesture the graph answers, in the order the help lists them.
const std::vector<Gesture> &gestures();

// The gesture as the user reads it on this platform, its modifiers first
// ("Ctrl+Wheel").
QString gestureText(const Gesture &gesture);

} // namespace graph_keys

#endif
