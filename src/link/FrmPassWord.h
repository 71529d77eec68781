#pragma once

// The programming password dialog: one text box of at most four ASCII characters, prefilled with
// the password typed last (CurPassWord). OK stores the entry (trailing blanks dropped) in
// CurPassWord and sets PassWordEntered; Cancel stores nothing. The link opens it when the radio's
// password differs from CurPassWord; the Program menu's password item opens it to type a
// password before a transfer.

#include <QLabel>
#include <QPushButton>

#include "platform/VbDialog.h"
#include "platform/VbTextBox.h"

class FrmPassWord : public VbDialog {
    Q_OBJECT
public:
    explicit FrmPassWord(QWidget* parent = nullptr);

    // PassWordEntered off, texts, then the entry from CurPassWord.
    void Form_Load() override;
    // Caption language text 3100, Label1 text 3101 (ending 50 twips left of Text1), OK and Cancel
    // captions texts 101 and 102.
    void ChangShowByLanguage();
    void ShowByData();
    void CommandOK_Click();
    void CommandCancel_Click();

    QLabel* Label1;
    VbTextBox* Text1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};
