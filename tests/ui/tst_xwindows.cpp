// The windows as an X server gets them: the titles and places the window system is given.
#include "OpenWindow.h"
#include "SavedGame.h"
#include "ScriptedSeam.h"
#include "Seam.h"
#include "Unit1.h"
#include "Unit5.h"
#include "Windows.h"
#include "WindowTestMain.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* c = Connection();
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// A text property of a window as the server holds it.
QByteArray Property(const QWidget& window, xcb_atom_t property)
{
    xcb_connection_t* c = Connection();
    xcb_flush(c);
    const auto id = xcb_window_t(window.winId());
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, id, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    QByteArray value;
    if (reply)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    free(reply);
    return value;
}

// The title a window manager or task bar shows: the EWMH name, and the older WM_NAME (which Xlib
// writes in compound text beyond ASCII, so it is compared for ASCII titles only).
void CheckTitle(const QWidget& window, const QString& title)
{
    QCOMPARE(QString::fromUtf8(Property(window, Atom("_NET_WM_NAME"))), title);
    const bool ascii = std::all_of(title.cbegin(), title.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        QCOMPARE(QString::fromLatin1(Property(window, XCB_ATOM_WM_NAME)), title);
}

// Where the server put the window's top-left corner on the screen; no window manager runs here, so
// that is where the window's frame would start.
QPoint ScreenPosition(const QWidget& window)
{
    xcb_connection_t* c = Connection();
    xcb_flush(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_translate_coordinates_cookie_t cookie =
        xcb_translate_coordinates(c, xcb_window_t(window.winId()), screen->root, 0, 0);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(c, cookie, nullptr);
    const QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
    free(reply);
    return at;
}

}  // namespace

class TestXWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boxTitles_data();
    void boxTitles();
    void windowTitlesAndPlaces_data();
    void windowTitlesAndPlaces();
};

void TestXWindows::initTestCase()
{
    // Named as the program names itself, which is what X was given for a window without a title.
    QApplication::setApplicationName(QStringLiteral("kestrune"));
    // These checks read what an X server was told; they run under Xvfb, never skipped.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(Connection());
}

void TestXWindows::boxTitles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("caption");
    QTest::newRow("invalid size") << QByteArray(kestrune::kInvalidSizeText) << QByteArray();
    QTest::newRow("file too small") << QByteArray(kestrune::kFileTooSmallText) << QByteArray();
    QTest::newRow("file name") << QByteArray(kestrune::kCannotOpenGameText) << QByteArray("/home/player/game.sav");
    QTest::newRow("russian") << QByteArray("Ошибка") << QByteArray("Ошибка при чтении реестра");
}

void TestXWindows::boxTitles()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, caption);
    const std::unique_ptr<QMessageBox> box =
        MakeMessageBox(text.toStdString(), caption.toStdString(), kestrune::kMbError, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    CheckTitle(*box, QString::fromUtf8(caption));
}

void TestXWindows::windowTitlesAndPlaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QPoint>("place");
    for (const PlacedWindow& w : kPlacedWindows)
        QTest::newRow(w.row) << QString::fromLatin1(w.objectName) << QString::fromUtf8(w.title) << w.place;
}

void TestXWindows::windowTitlesAndPlaces()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QPoint, place);
    ScriptedSeam seam;
    const std::unique_ptr<Windows> windows = CreateWindows(seam);
    TForm1& form = *windows->form1;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    bool seen = false;
    const auto check = [&](QWidget& shown) {
        seen = true;
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QCOMPARE(shown.objectName(), window);
        CheckTitle(shown, title);
        QCOMPARE(ScreenPosition(shown), place);
    };
    OpenWindow(form, seam, window, check);
    QVERIFY(seen);
}

int main(int argc, char* argv[])
{
    return RunWindowTest<TestXWindows>(argc, argv);
}

#include "tst_xwindows.moc"
