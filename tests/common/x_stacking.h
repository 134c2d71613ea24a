#pragma once
// Where the program's windows stand in the X server's stacking order. Test
// programs run side by side on one X server, so a point on the screen may lie
// under another program's window; the order among our own windows is what a
// test of "this window stays above that one" can rely on.

#include <QApplication>
#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

// A connection of its own to the X server and the root's children, listed
// bottom to top: with no window manager the top-levels are the root's children.
struct RootWindows {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::vector<xcb_window_t> bottomToTop;

    RootWindows()
    {
        if (xcb_connection_has_error(connection)) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        if (!tree) return;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        bottomToTop.assign(children, children + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    ~RootWindows() { xcb_disconnect(connection); }
    RootWindows(const RootWindows&) = delete;
    RootWindows& operator=(const RootWindows&) = delete;

    // Place in the order, or -1 for a window that is not a child of the root.
    long placeOf(const QWidget* widget) const
    {
        const auto id = static_cast<xcb_window_t>(widget->window()->winId());
        const auto at = std::find(bottomToTop.begin(), bottomToTop.end(), id);
        return at == bottomToTop.end() ? -1 : long(at - bottomToTop.begin());
    }

    // Where `window` lies on the screen, when it is mapped and viewable.
    bool viewableArea(xcb_window_t window, QRect& area) const
    {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable) return false;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (geometry) area = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        std::free(geometry);
        return geometry != nullptr;
    }
};

// True when `upper`'s top-level window is stacked above `lower`'s.
inline bool stackedAbove(const QWidget* upper, const QWidget* lower)
{
    const RootWindows windows;
    const long upperAt = windows.placeOf(upper), lowerAt = windows.placeOf(lower);
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

// True when a window of another program lies over part of `widget` on the
// screen: what the screen shows there is then not ours to compare.
inline bool coveredByAnotherProgram(const QWidget* widget)
{
    const RootWindows windows;
    const long ownAt = windows.placeOf(widget);
    if (ownAt < 0) return false;
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QWidgetList ours = QApplication::topLevelWidgets();
    for (std::size_t i = std::size_t(ownAt) + 1; i < windows.bottomToTop.size(); ++i) {
        const xcb_window_t window = windows.bottomToTop[i];
        const bool isOurs = std::any_of(ours.begin(), ours.end(), [window](const QWidget* top) {
            return top->internalWinId() && static_cast<xcb_window_t>(top->internalWinId()) == window;
        });
        QRect other;
        if (!isOurs && windows.viewableArea(window, other) && area.intersects(other)) return true;
    }
    return false;
}
