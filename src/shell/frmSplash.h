#pragma once

// The splash window: the start picture in the user's language while the start-up finishes. After
// 2000 ms, or a click on the picture, it closes itself and opens the main window.

#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // The start picture: the program folder followed by "/StartE.jpg" (LangIndex 1) or
    // "/StartC.jpg" (LangIndex 2); "" for any other language.
    static QString PicturePath();

    // Load: picture into picLogo (a missing or unreadable picture leaves it empty), Timer1 on.
    void Form_Load();
    // Both: Timer1 off, the splash closes (and is deleted), the main window is shown; from then on
    // the program ends when its last window closes.
    void picLogo_Click();
    void Timer1_Timer();

    QLabel* picLogo;
    QTimer* Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseAndShowMain();
    bool mainShown_ = false;
};
