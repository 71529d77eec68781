// Record texts of the settings dialogs under a Chinese locale: a data set whose five-tone, two-tone,
// MSK, book and power-on texts hold names in code page 936 (as a Chinese user's set brings them) is
// opened; each dialog shows a name decoded as the grid and the report show it, never a character a
// byte; OK without touching it stores exactly the bytes it held, a broken last character included;
// a name the user adds to is stored in the code page as far as its field holds it, or by the box's
// own rules. A book file goes in and out byte for byte. The two-tone and options sheets, which
// print through these dialogs, print the decoded names. The system's code page follows the
// process's locale, so the case runs in a child process started under a Chinese locale.

#include <QTest>
#include <deque>
#include <functional>

#include "ReportFixture.h"
#include "common/HangLimit.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModPubFun.h"
#include "fivetone/Frm5Tone.h"
#include "platform/FileDialogs.h"
#include "platform/SystemCodePage.h"
#include "report/PrintRun.h"
#include "settings/CommuBookFile.h"
#include "settings/FrmCommuBook.h"
#include "settings/FrmOption.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmMSK.h"
#include "signalling/Tone2Rules.h"

namespace {

template <std::size_t N>
QByteArray Bytes(const FixedText<N>& t) {
    return QByteArray(reinterpret_cast<const char*>(t.bytes.data()), static_cast<qsizetype>(N));
}
// Bytes written in hexadecimal ("B1B1 D5BE").
QByteArray Hex(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

template <std::size_t N>
void Put(FixedText<N>& t, const QByteArray& bytes) {
    t.Set(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
template <std::size_t N>
void PutWithNul(FixedText<N>& t, const QByteArray& bytes) {
    t.SetWithNul(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The data set: each name in code page 936, stored as the records keep texts.
void PutChineseNames() {
    CurData.SetData.Tone5.SelfID = TextWithNul<6>("12345");
    Tone5Code& call = CurData.SetData.Tone5.CodeList[0];
    call.EmptyFlag = 0;
    call.CodeLen = 5;
    SetFixedText(call.Code, "12345");
    Put(call.Name, Hex("B1B1 D5BE"));  // 北站, blank padded
    Tone5InfoCode& decode = CurData.SetData.Tone5.InfoCodeList[0];
    decode.DecodeFunction = 7;
    decode.CodeLen = 3;
    SetFixedText(decode.Code, "123");
    Put(decode.Name, Hex("D6D0 CEC4 B1B1 D5"));  // 中文北 and the first byte of 站: full

    Tone2Code& tone2 = CurData.SetData.Tone2.CodeList[0];
    tone2.EmptyFlag = 0;
    tone2.FirstToneFre = 10000;
    tone2.FirstToneDiv = CallToneDivider(1000);
    Put(tone2.Name, Hex("B6AB C3C5"));  // 东门
    Tone2Decode& tone2Decode = CurData.SetData.Tone2.DecodeList[0];
    tone2Decode.FirstToneFre = 1000;
    tone2Decode.SecondToneFre = 1200;
    tone2Decode.Valid = 1;
    PutWithNul(tone2Decode.Name, Hex("D5C5 C8FD"));  // 张三

    MSKEntry& msk = CurData.MSKData.EntryList[0];
    msk.Valid = 1;
    PutWithNul(msk.InfoCode, Hex("D0C5 CFA2") + " 123");  // 信息 123
    PutWithNul(msk.Name, Hex("C6B5") + "A");              // 频A

    CurData.CommBook[0].CallID = TextWithNul<5>("123");
    PutWithNul(CurData.CommBook[0].Name, Hex("C0EE CBC4"));  // 李四

    PutWithNul(CurData.SetData.Option.PowerOnText, Hex("BBB6 D3AD") + "ORVI");  // 欢迎ORVI
}

// The dialog shown and active, as the user has it.
template <class D>
std::unique_ptr<D> Opened() {
    auto d = std::make_unique<D>();
    d->show();
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.get(), kHangLimitMs));
    return d;
}

// Clicks grid cell (row, col), which opens the cell's editor.
void Click(FlexGrid* grid, int row, int col) {
    const QPoint at = grid->viewport()->mapFrom(grid, grid->CellRectPixels(row, col).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// What a name's box shows when the dialog opens, and after the keys of typed (unless null) are
// pressed at the end of its text.
struct Shown {
    QString opened;
    QString typed;
};

Shown ShowAndType(VbTextBox* box, const char* typed) {
    const QString opened = box->text();
    if (typed) {
        box->setFocus(Qt::TabFocusReason);
        box->end(false);
        QTest::keyClicks(box, QString::fromLatin1(typed));
    }
    return {opened, box->text()};
}

// A grid cell clicked: its editor opens showing the cell's text.
Shown CellAndEditor(FlexGrid* grid, int row, int col, VbTextBox* editor, const char* typed) {
    Click(grid, row, col);
    EXPECT_FALSE(editor->isHidden());
    EXPECT_EQ(editor->text(), grid->TextMatrix(row, col));
    return ShowAndType(editor, typed);
}

// Runs act on dialog D open over the data, then presses OK; gives what act gives.
template <class D>
Shown InDialog(const std::function<Shown(D&)>& act) {
    const auto d = Opened<D>();
    const Shown shown = act(*d);
    d->CommandOK->click();
    EXPECT_TRUE(d->isHidden()) << "OK closes the dialog";
    return shown;
}

const BookData& BookEntry(const char* callId) {
    for (const BookData& e : CurData.CommBook)
        if (CutStrByNull(e.CallID) == QLatin1String(callId)) return e;
    ADD_FAILURE() << "no book entry " << callId;
    return CurData.CommBook[0];
}

// The child: run by the case below with a Chinese locale.
TEST_F(ReportTest, DISABLED_ChineseNamesShowDecodedAndKeepTheirBytes) {
    ASSERT_TRUE(IsSystemCodePageChinese()) << "started under a Chinese locale";
    PutChineseNames();
    ASSERT_TRUE(SaveDataFile(folder.File("chinese.dat")));
    InitAllData();
    ASSERT_EQ(OpenDataFile(folder.File("chinese.dat")), OpenDataResult::Opened);
    const AllData loaded = CurData;

    using Field = std::function<QByteArray()>;
    using Run = std::function<Shown(const char* typed)>;
    const Field tone5Call = [] { return Bytes(CurData.SetData.Tone5.CodeList[0].Name); };
    const Field tone5Decode = [] { return Bytes(CurData.SetData.Tone5.InfoCodeList[0].Name); };
    const Field tone2Call = [] { return Bytes(CurData.SetData.Tone2.CodeList[0].Name); };
    const Field tone2Decode = [] { return Bytes(CurData.SetData.Tone2.DecodeList[0].Name); };
    const Field mskInfo = [] { return Bytes(CurData.MSKData.EntryList[0].InfoCode); };
    const Field mskName = [] { return Bytes(CurData.MSKData.EntryList[0].Name); };
    const Field bookName = [] { return Bytes(BookEntry("123").Name); };
    const Field powerOn = [] { return Bytes(CurData.SetData.Option.PowerOnText); };
    const Run tone5Grid = [](const char* typed) {
        return InDialog<Frm5Tone>(
            [&](Frm5Tone& d) { return CellAndEditor(d.MSHFlexGrid1, 1, 5, d.Text6, typed); });
    };
    const Run tone5Box = [](const char* typed) {
        return InDialog<Frm5Tone>([&](Frm5Tone& d) { return ShowAndType(d.Text7, typed); });
    };
    const Run tone2Grid = [](const char* typed) {
        return InDialog<Frm2Tone>([&](Frm2Tone& d) {
            d.SSTab1->SetTab(0);
            return CellAndEditor(d.MSHFlexGrid1, 1, 3, d.Text3, typed);
        });
    };
    const Run tone2Box = [](const char* typed) {
        return InDialog<Frm2Tone>([&](Frm2Tone& d) { return ShowAndType(d.Text6[0], typed); });
    };
    const Run mskInfoBox = [](const char* typed) {
        return InDialog<FrmMSK>([&](FrmMSK& d) { return ShowAndType(d.Text1[2], typed); });
    };
    const Run mskNameBox = [](const char* typed) {
        return InDialog<FrmMSK>([&](FrmMSK& d) { return ShowAndType(d.Text1[3], typed); });
    };
    const Run bookGrid = [](const char* typed) {
        return InDialog<FrmCommuBook>(
            [&](FrmCommuBook& d) { return CellAndEditor(d.MSFlexGrid1, 1, 2, d.Text1, typed); });
    };
    // The power-on boxes joined, a blank for an empty box; typed box after box from the first
    // empty one, as the focus moves on by itself.
    const Run powerOnBoxes = [](const char* typed) {
        return InDialog<FrmOption>([&](FrmOption& d) {
            const auto joined = [&d] {
                QString text;
                for (const VbTextBox* box : d.Text1)
                    text += box->text().isEmpty() ? QStringLiteral(" ") : box->text();
                return text.trimmed();
            };
            const QString opened = joined();
            if (typed) {
                const auto empty = std::find_if(d.Text1.begin(), d.Text1.end(),
                                                [](const VbTextBox* b) { return b->text().isEmpty(); });
                (*empty)->setFocus(Qt::TabFocusReason);
                for (const char* c = typed; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
            }
            return Shown{opened, joined()};
        });
    };

    const struct {
        const char* what;
        Run run;
        Field field;
        const char* shown;               // UTF-8
        const char* typed;               // nullptr: OK without touching the name
        const char* after;               // what the box shows then, UTF-8
        QByteArray stored;               // after OK when typed
        std::function<void()> put = {};  // other bytes in the field before the dialog opens
    } cases[] = {
        {"five-tone encode name in the grid's editor", tone5Grid, tone5Call, "北站", nullptr, nullptr, {}},
        // The lone first byte shows as nothing, and stored again it would be lost.
        {"five-tone decode name, cut by the field", tone5Box, tone5Decode, "中文北", nullptr, nullptr, {}},
        {"two-tone call name in the grid's editor", tone2Grid, tone2Call, "东门", nullptr, nullptr, {}},
        {"two-tone decode name", tone2Box, tone2Decode, "张三", nullptr, nullptr, {}},
        {"MSK info code", mskInfoBox, mskInfo, "信息 123", nullptr, nullptr, {}},
        {"MSK name", mskNameBox, mskName, "频A", nullptr, nullptr, {}},
        {"book name in the grid's editor", bookGrid, bookName, "李四", nullptr, nullptr, {}},
        {"power-on text", powerOnBoxes, powerOn, "欢迎ORVI", nullptr, nullptr, {}},
        // Plain ASCII but for the first byte of a character, cut by the end of the field, a NUL or
        // a blank: the text shown drops it, and stored again it would be lost.
        {"two-tone decode name, ASCII and a cut character",
         tone2Box,
         tone2Decode,
         "DEC12",
         nullptr,
         nullptr,
         {},
         [] { Put(CurData.SetData.Tone2.DecodeList[0].Name, "DEC12\x81"); }},
        {"five-tone encode name, ASCII and a cut character",
         tone5Grid,
         tone5Call,
         "FT2",
         nullptr,
         nullptr,
         {},
         [] { Put(CurData.SetData.Tone5.CodeList[0].Name, "FT2  \x81 "); }},
        {"MSK name, ASCII and a cut character",
         mskNameBox,
         mskName,
         "SIXCH",
         nullptr,
         nullptr,
         {},
         [] { PutWithNul(CurData.MSKData.EntryList[0].Name, "SIXCH\xD6"); }},
        // A name of plain ASCII bytes is stored again by the dialog's rule (here with its NUL).
        {"MSK name, plain ASCII", mskNameBox, mskName, "SIXCH", "", "SIXCH", QByteArray("SIXCH\0  ", 8),
         [] { Put(CurData.MSKData.EntryList[0].Name, "SIXCH"); }},

        {"five-tone encode name added to", tone5Grid, tone5Call, "北站", "X", "北站X",
         Hex("B1B1 D5BE 58 2020")},
        // The field's six bytes are full after "AB": "C" is refused.
        {"two-tone decode name added to", tone2Box, tone2Decode, "张三", "ABC", "张三AB",
         Hex("D5C5 C8FD 4142")},
        {"MSK name added to", mskNameBox, mskName, "频A", "BC", "频ABC", Hex("C6B5 414243 00 2020")},
        // Stored by the rule of the box, which takes capitals, digits and blanks.
        {"book name added to", bookGrid, bookName, "李四", "X", "李四X", Hex("58 00 20202020")},
        // The twelve bytes are full after "4": "5" is refused.
        {"power-on text added to", powerOnBoxes, powerOn, "欢迎ORVI", "12345", "欢迎ORVI1234",
         Hex("BBB6 D3AD") + "ORVI1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CurData = loaded;
        if (c.put) c.put();
        const QByteArray before = c.field();
        const Shown shown = c.run(c.typed);
        EXPECT_EQ(shown.opened, QString::fromUtf8(c.shown));
        EXPECT_EQ(shown.typed, QString::fromUtf8(c.typed ? c.after : c.shown));
        EXPECT_EQ(c.field(), c.typed ? c.stored : before);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // A book file brought in shows its names decoded and goes out byte for byte, also with the
    // editor open over a name (the export stores the editor first).
    {
        CurData = loaded;
        const QByteArray file =
            Hex("0000 313233 00 20 C0EECBC4 00 20") + PackBookFile(loaded.CommBook).mid(13);
        folder.Write("in.cb", file);
        std::deque<QString> paths{folder.File("in.cb"), folder.File("out.cb")};
        SetFileDialogResponder([&paths](const FileDialogCall&) {
            const QString path = paths.front();
            paths.pop_front();
            return path;
        });
        const auto d = Opened<FrmCommuBook>();
        d->CommandInput->click();
        EXPECT_EQ(CellAndEditor(d->MSFlexGrid1, 1, 2, d->Text1, nullptr).opened, QString::fromUtf8("李四"));
        d->CommandOutput->click();
        EXPECT_EQ(folder.Read("out.cb"), file);
        SetFileDialogResponder({});
    }

    // The sheets read the dialogs loaded without being shown.
    CurData = loaded;
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        TickOnly({kPrintOption, kPrint2Tone});
        const QString text = PrintedPdfPages().join(u'\f');
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QString::fromUtf8("东门"))) << "two-tone call name";
        EXPECT_FALSE(text.contains(QString::fromUtf8("¶«ÃÅ")));
        EXPECT_TRUE(text.contains(QString::fromUtf8("欢迎ORVI"))) << "power-on text";
        EXPECT_FALSE(text.contains(QString::fromUtf8("»¶Ó")));
    }
    EXPECT_EQ(CurData, loaded);
}

TEST(RecordTextDialogs, ChineseNamesShowDecodedAndAnUntouchedOKKeepsTheirBytes) {
    ExpectPassesUnderChineseLocale("ReportTest.DISABLED_ChineseNamesShowDecodedAndKeepTheirBytes");
}

}  // namespace
