// Keeps a window's empty title empty on the window system: the one place that speaks to X11 itself.
#include "WindowTitle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#ifdef KESTRUNE_X11
#include <xcb/xcb.h>
#include <cstdlib>
#endif

namespace {

#ifdef KESTRUNE_X11
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Replaces the names Qt gave the window (_NET_WM_NAME, read by current window managers, and the
// older WM_NAME) with empty ones.
void ClearX11Title(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window.testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t netWmName = InternAtom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
}
#endif

// Qt names the platform window when it is created (before the window is shown) and at every change
// of title (before the change is announced), so both events come after Qt's own naming.
class EmptyTitleKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->windowTitle().isEmpty()) {
#ifdef KESTRUNE_X11
                ClearX11Title(*window);
#endif
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void KeepEmptyTitle(QWidget& window)
{
    window.installEventFilter(new EmptyTitleKeeper(&window));
}
