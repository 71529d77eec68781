#pragma once

// The factory test-data editor (factory test-data mode only): sixteen boxes, one per test-data
// byte, as two hexadecimal digits; the boxes of bytes 0, 1 and 15 are hidden. It works on a copy
// of TestData that OK commits; Load and Save read and write test-data files ("*.ted") into and
// from that copy. Its texts come from built-in English and Chinese texts (caption, labels, Load,
// Save and the file filter; OK and Cancel from the language file).
//
// A box takes only the hexadecimal digits (a to f become A to F), at most two, however the text
// arrives; the clipboard keys do nothing and Enter moves to the next control. Reading the boxes
// takes each box that holds a hexadecimal byte into the copy; a box that does not (an empty box)
// keeps the copy's byte.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

#include "datamodel/ModDataDefine.h"
#include "platform/VbDialog.h"
#include "platform/VbTextBox.h"

class FrmTestData : public VbDialog {
    Q_OBJECT
public:
    explicit FrmTestData(QWidget* parent = nullptr);

    // Load: texts of the current language, then the copy of TestData shown.
    void Form_Load() override;
    void ChangShowByLanguage();
    // Every box from the working copy.
    void ShowByData();
    // Every box, hidden ones included, into the working copy. A box that does not hold a
    // hexadecimal byte keeps its byte; false when there was such a box.
    bool GetDataByShow();

    // Reads the boxes, commits the working copy to TestData and closes.
    void CommandOK_Click();
    // Closes; TestData is unchanged.
    void CommandCancel_Click();
    // Reads a chosen test-data file into the working copy and shows it.
    void CommandLoad_Click();
    // Writes the boxes to a chosen test-data file (nothing when a box holds no hexadecimal byte).
    void CommandSave_Click();

    // The file filter of the file dialogs.
    static QString FileFilter();

    TestDataBlock EditTestData{};
    QGroupBox* Frame1;
    std::array<QLabel*, kTestDataSize> Label1{};
    std::array<VbTextBox*, kTestDataSize> Text1{};
    QPushButton* CommandLoad;
    QPushButton* CommandSave;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};

// A box's text as a test-data byte: one or two hexadecimal digits; nothing for any other text.
std::optional<uint8_t> TestDataByteOfText(const QString& text);
