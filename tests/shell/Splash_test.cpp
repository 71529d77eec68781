// The splash window (real widgets on the offscreen platform) and the text boxes without context
// menu.

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <memory>

#include "StartupFixture.h"
#include "datamodel/ModGlobeV.h"
#include "platform/ModRidTextMenu.h"
#include "platform/ProgramFolder.h"
#include "shell/ModMain.h"

namespace {

// Checks that the splash shows the picture picked by LangIndex and gives way to one main window,
// on its timer or on a left click, and that a text box can lose its context menu and get it back.
// Splash tests either build a frmSplash directly, to look at it alone, or call Main and search for
// the splash it made. Pictures must be copied before that, since the splash has its picture once
// constructed. The text box tests need no program start: they send events to a plain QLineEdit.
QString BuiltFile(const QString& name) { return qEnvironmentVariable("TRAVUNE_BIN_DIR") + "/" + name; }

class Splash : public StartupFixture {
protected:
    void CopyPictures() {
        for (const char* name : {"StartE.jpg", "StartC.jpg"}) QFile::copy(BuiltFile(name), folder.File(name));
    }

    // A left click on the picture, pressed and released in its middle.
    static void ClickPicture(frmSplash* s, Qt::MouseButton button = Qt::LeftButton) {
        // A picture box of 633 x 445 gives the point (316.5, 222.5). The press lists the button as
        // held and the release lists none, as Qt does for real input. sendEvent returns after the
        // handlers have run, so callers can check at once.
        const QPointF at = QRectF(s->picLogo->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, s->picLogo->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, s->picLogo->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(s->picLogo, &press);
        QApplication::sendEvent(s->picLogo, &release);
    }
};

TEST(StartPictures, BuiltForBothLanguages) {
    QImage english(BuiltFile("StartE.jpg"));
    QImage chinese(BuiltFile("StartC.jpg"));
    ASSERT_FALSE(english.isNull());
    ASSERT_FALSE(chinese.isNull());
    // At 15 twips to the pixel, 9495 / 15 = 633 and 6675 / 15 = 445.
    EXPECT_EQ(english.size(), QSize(633, 445));  // the picture box, 9495 x 6675 twips
    EXPECT_EQ(chinese.size(), english.size());
    EXPECT_NE(english, chinese);
}

TEST_F(Splash, PictureFollowsTheLanguage) {
    CopyPictures();
    struct Case {
        int16_t langIndex;
        const char* file;
    };
    // 1 and 2 have a picture; 0 and 3, just outside, must give an empty path and an empty pixmap.
    for (const Case& c : {Case{1, "StartE.jpg"}, Case{2, "StartC.jpg"}, Case{0, ""}, Case{3, ""}}) {
        SCOPED_TRACE(c.langIndex);
        LangIndex = c.langIndex;
        EXPECT_EQ(frmSplash::PicturePath(), *c.file ? folder.File(c.file) : QString());
        auto splash = std::make_unique<frmSplash>();
        const QPixmap shown = splash->picLogo->pixmap();
        if (*c.file) {
            // QImage comparison also depends on the pixel format, and a pixmap need not keep the
            // format of the decoded file, so both sides are converted first.
            EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_RGB32),
                      QImage(folder.File(c.file)).convertToFormat(QImage::Format_RGB32));
        } else {
            EXPECT_TRUE(shown.isNull());
        }
        EXPECT_TRUE(splash->Timer1->isActive());
        // The timer already runs when the constructor returns; stopped, it cannot open a main
        // window in a test of the splash alone.
        splash->Timer1->stop();
    }
    // LangIndex is a global and outlives the test.
    LangIndex = 1;
}

TEST_F(Splash, WindowWithoutCaptionOfFixedSizeCovered) {
    CopyPictures();
    LangIndex = 1;
    auto splash = std::make_unique<frmSplash>();
    splash->Timer1->stop();
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowTitle().isEmpty());
    EXPECT_EQ(splash->size(), QSize(629, 444));
    EXPECT_EQ(splash->minimumSize(), splash->maximumSize());
    // The picture is 4 pixels wider and 1 pixel higher than the 629 x 444 window, so it fills it
    // to the edges.
    EXPECT_EQ(splash->picLogo->geometry(), QRect(0, 0, 633, 445));
    EXPECT_EQ(splash->Timer1->interval(), 2000);
}

TEST_F(Splash, MissingPictureGivesAnEmptySplash) {
    Main();  // no pictures in the program folder
    frmSplash* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->picLogo->pixmap().isNull());
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Splash, TimerOpensTheMainWindowAfterTwoSeconds) {
    CopyPictures();
    Main();
    QPointer<frmSplash> splash = FindSplash();
    ASSERT_FALSE(splash.isNull());
    // The main window opens when the splash's two-second timer runs out, not before.
    EXPECT_EQ(splash->Timer1->intervalAsDuration(), std::chrono::milliseconds(2000));
    bool timerRanOut = false;
    bool openedEarly = false;
    QObject::connect(splash->Timer1, &QTimer::timeout, [&] { timerRanOut = true; });
    ASSERT_TRUE(WaitUntil([&] {
        // Latched: a window seen at one poll before the time-out keeps this true, even if the
        // timer runs out before the next poll.
        openedEarly = openedEarly || (MainForm() != nullptr && !timerRanOut);
        return MainForm() != nullptr && MainForm()->isVisible();
    }));
    EXPECT_TRUE(timerRanOut);
    EXPECT_FALSE(openedEarly);
    EXPECT_TRUE(MainForm()->IsFormLoaded);
    // Off while only the splash is up, or closing the splash could end the program; on once the
    // main window is there.
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(CountMainWindows(), 1);
}

TEST_F(Splash, ClickOpensTheMainWindowAtOnceAndTheTimerStaysQuiet) {
    CopyPictures();
    Main();
    QPointer<frmSplash> splash = FindSplash();
    ASSERT_FALSE(splash.isNull());

    ClickPicture(splash, Qt::RightButton);  // only the left button clicks
    EXPECT_FALSE(splash->isHidden());
    EXPECT_EQ(MainForm(), nullptr);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());

    ClickPicture(splash);
    ASSERT_NE(MainForm(), nullptr);
    EXPECT_TRUE(MainForm()->isVisible());
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
    frmMain* first = MainForm();

    // The splash's timer is off and goes with the splash: nothing is left to open another window.
    EXPECT_TRUE(splash.isNull() || !splash->Timer1->isActive());
    QApplication::processEvents();
    // processEvents outside a running event loop does not carry out deferred deletes, so they are
    // sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(MainForm(), first);
    EXPECT_EQ(CountMainWindows(), 1);
    EXPECT_EQ(CountSplashes(), 0);
}

TEST_F(Splash, SecondClickBeforeTheSplashIsGoneOpensNothingMore) {
    CopyPictures();
    Main();
    frmSplash* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    // Both handlers are called directly, before any deferred delete is sent, so the splash still
    // exists and the second call meets a main window that is already open.
    splash->picLogo_Click();
    splash->Timer1_Timer();  // still queued behind the first
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CountMainWindows(), 1);
}

// ---- Text boxes without context menu ---------------------------------------------------------

class TextMenu : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(300, 80);
        box = new QLineEdit(window.get());
        box->setGeometry(10, 10, 200, 30);
        window->show();
    }
    void TearDown() override { CloseMenu(); }

    // The menu the box opened, closed again; false when none is open.
    static bool CloseMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return false;
        menu->close();
        // A menu that deletes itself on closing is gone before the next request.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }

    // A right click the way the window system delivers it: to the window, which passes the press to
    // the box and asks for its context menu.
    bool RightClick() {
        QWindow* handle = window->windowHandle();
        // (20, 15) in the box, which sits at (10, 10), is (30, 25) in the window.
        const QPointF at = box->mapTo(window.get(), QPointF(20, 15));
        const QPointF global = window->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        // Whether the press or the release brings up the menu depends on the platform, so both are
        // sent before the menu is looked for.
        QApplication::sendEvent(handle, &release);
        return CloseMenu();
    }

    // The menu key.
    bool MenuKey() {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &request);
        return CloseMenu();
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* box = nullptr;
};

TEST_F(TextMenu, SwallowedAndGivenBack) {
    // Without this first check, the later expectations of no menu would also pass on a platform
    // where none ever opens.
    ASSERT_TRUE(RightClick()) << "an ordinary box opens its menu";
    ASSERT_TRUE(MenuKey());

    EXPECT_EQ(RidTextMenu(box), 0);
    EXPECT_EQ(RidTextMenu(box), 0);  // twice is the same as once
    EXPECT_FALSE(RightClick());
    EXPECT_FALSE(MenuKey());

    EXPECT_EQ(RestoreTextMenu(box), 0);
    EXPECT_TRUE(RightClick());
    EXPECT_TRUE(MenuKey());
    EXPECT_EQ(RestoreTextMenu(box), 0);  // nothing to give back: no harm
    EXPECT_TRUE(RightClick());
}

TEST_F(TextMenu, OtherInputStillReachesTheBox) {
    RidTextMenu(box);
    box->setFocus();
    for (const char c : {'A', 'b', '1'}) {
        // The line edit inserts the text of the event, not its key code, so Key_A serves for all
        // three characters.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(box, &key);
    }
    EXPECT_EQ(box->text(), "Ab1");
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(box, &back);
    EXPECT_EQ(box->text(), "Ab");

    // A left double click selects the word, as in any box.
    const QPointF at(10, 10);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(box, &dbl);
    EXPECT_EQ(box->selectedText(), "Ab");
}

TEST_F(TextMenu, FiltersArePerBoxAndDieWithTheirBox) {
    auto* other = new QLineEdit(window.get());
    other->setGeometry(10, 45, 200, 30);
    other->show();
    RidTextMenu(box);
    RidTextMenu(other);
    RestoreTextMenu(other);  // giving one box back leaves the other without menu
    EXPECT_FALSE(RightClick());
    // Deleting a child also takes it out of its parent, so the window will not delete it again.
    delete box;  // destroyed without being given back
    // RightClick works on box, so it is pointed at the remaining line edit, whose menu was given
    // back above.
    box = other;
    EXPECT_TRUE(RightClick());
    EXPECT_EQ(RidTextMenu(nullptr), 0);
    EXPECT_EQ(RestoreTextMenu(nullptr), 0);
}

}  // namespace
