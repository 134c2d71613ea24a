#pragma once
// Where two of the program's windows stand in the X server's stacking order.
// Test programs run side by side on one X server, so a point on the screen may
// lie under another program's window; the order among our own windows is what
// a test of "this window stays above that one" can rely on.

#include <QApplication>
#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

// True when `upper`'s top-level window is stacked above `lower`'s. With no
// window manager the top-levels are children of the root, listed bottom to top.
inline bool stackedAbove(const QWidget* upper, const QWidget* lower)
{
    const xcb_window_t upperId = static_cast<xcb_window_t>(upper->window()->winId());
    const xcb_window_t lowerId = static_cast<xcb_window_t>(lower->window()->winId());
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    int upperAt = -1, lowerAt = -1;
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        for (int i = 0; i < count; ++i) {
            if (children[i] == upperId) upperAt = i;
            if (children[i] == lowerId) lowerAt = i;
        }
        std::free(tree);
    }
    xcb_disconnect(connection);
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

// True when a window of another program lies over part of `widget` on the
// screen: what the screen shows there is then not ours to compare.
inline bool coveredByAnotherProgram(const QWidget* widget)
{
    const xcb_window_t ownId = static_cast<xcb_window_t>(widget->window()->winId());
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    bool covered = false;
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        bool aboveOurs = false;
        for (int i = 0; i < count && !covered; ++i) {
            if (children[i] == ownId) {
                aboveOurs = true;
                continue;
            }
            if (!aboveOurs) continue;
            bool ours = false;
            for (const QWidget* top : QApplication::topLevelWidgets())
                ours = ours || (top->internalWinId() && static_cast<xcb_window_t>(top->internalWinId()) == children[i]);
            if (ours) continue;
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!viewable) continue;
            xcb_get_geometry_reply_t* geometry =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr);
            if (geometry) covered = area.intersects(QRect(geometry->x, geometry->y, geometry->width, geometry->height));
            std::free(geometry);
        }
        std::free(tree);
    }
    xcb_disconnect(connection);
    return covered;
}
