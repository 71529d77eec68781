/*
 * Shows a picture in a frameless window and hands over to the main window once, on a timer tick or
 * a left click, whichever comes first. The constructor builds the controls, centres the window and
 * calls Form_Load itself, so the timer already runs before the window is shown. Both ways out meet
 * in CloseAndShowMain, where mainShown_ lets the first one through and stops the other.
 */
#include "shell/frmSplash.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

#include "datamodel/ModGlobeV.h"
#include "platform/DialogControls.h"
#include "platform/FileHead.h"
#include "platform/ProgramFolder.h"
#include "shell/frmMain.h"

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      picLogo(new QLabel(this)),
      Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    // close() then deletes the object, so the splash must be created with new; Qt defers the
    // deletion, which lets CloseAndShowMain finish its remaining lines.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixels(9435), TwipsToPixels(6660));

    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setGeometry(0, 0, TwipsToPixels(9495), TwipsToPixels(6675));
    picLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A QLabel has no click signal, so eventFilter watches its mouse events instead.
    picLogo->installEventFilter(this);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    Form_Load();
}

QString frmSplash::PicturePath() {
    switch (LangIndex) {
        case 1:
            return AppPath() + QStringLiteral("/StartE.jpg");
        case 2:
            return AppPath() + QStringLiteral("/StartC.jpg");
        default:
            return QString();
    }
}

void frmSplash::Form_Load() {
    const QString path = PicturePath();
    QPixmap picture;
    const FileContents file = ReadRegularFile(path);
    // A picture that can't be read or decoded stays a null pixmap, and the timer below starts all
    // the same, so the start-up goes on without it.
    if (file.status == FileReadStatus::Read) picture.loadFromData(file.bytes);
    picLogo->setPixmap(picture);
    Timer1->start();
}

void frmSplash::picLogo_Click() { CloseAndShowMain(); }

void frmSplash::Timer1_Timer() { CloseAndShowMain(); }

void frmSplash::CloseAndShowMain() {
    Timer1->stop();
    if (mainShown_) return;  // a second click queued behind the first opens nothing more
    mainShown_ = true;
    close();
    ShowMainWindow();
    // Comes last: if it were on while the splash is the only window, closing the splash could end
    // the program.
    QApplication::setQuitOnLastWindowClosed(true);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picLogo && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release must lie inside the label, so a press that is dragged off the picture does
        // not count.
        if (mouse->button() == Qt::LeftButton && picLogo->rect().contains(mouse->position().toPoint())) {
            picLogo_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
