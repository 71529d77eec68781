// Record texts in the system's code page, end to end: under a Chinese locale a channel name typed
// into the channel grid (by a key and by an input method) is stored in code page 936, refused
// where the field has no room left, and comes back byte for byte after a save and an open, and
// after a write to the simulated radio and a read from it. The locale is the process's own, so
// the case runs in a child process started under a Chinese locale.

#include <QFile>
#include <QInputMethodEvent>
#include <QRegularExpression>

#include "datamodel/ModDataFile.h"
#include "datamodel/ModPubFun.h"
#include "link/LinkFixture.h"
#include "platform/FileDialogs.h"
#include "platform/SystemCodePage.h"
#include "shell/ModMain.h"
#include "shell/frmMain.h"

using namespace linktest;

namespace {

QByteArray NameBytes(int channel) {
    const int i = GetCHIndexByNum(static_cast<int16_t>(channel));
    if (i < 0) return QByteArray();
    const auto& b = UFreData[static_cast<std::size_t>(i)].CHName.bytes;
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

void Type(QWidget* box, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

void Compose(QWidget* box, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

class ChineseNames : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        SetFileDialogResponder([this](const FileDialogCall&) { return path; });
        window = std::make_unique<frmMain>();
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        SetFileDialogResponder({});
        LinkTest::TearDown();
    }
    std::unique_ptr<frmMain> window;
    QString path;  // what the file dialogs answer
};

// The child: run by the case below with a Chinese locale.
TEST_F(ChineseNames, DISABLED_TypedNameSurvivesFileAndRadio) {
    ASSERT_TRUE(IsSystemCodePageChinese()) << "started under a Chinese locale";
    const QString name = QString::fromUtf8("中文字");
    const QByteArray gbk("\xD6\xD0\xCE\xC4\xD7\xD6", 6);

    // Typed into the grid's name cell of channel 1: one character by its key, two by an input
    // method; the field's six bytes are then full and nothing more comes in.
    FlexGrid* grid = window->MSFlexGrid1[0];
    grid->setCurrentCell(0, 2);
    window->MSFlexGrid1_DblClick(0);
    VbTextBox* box = window->TextName;
    ASSERT_FALSE(box->isHidden());
    box->clear();
    Type(box, name.left(1));
    Compose(box, name.mid(1));
    Type(box, "A");
    Compose(box, QString::fromUtf8("好"));
    EXPECT_EQ(box->text(), name);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(NameBytes(1), gbk);
    EXPECT_EQ(grid->TextMatrix(1, 3), name);

    // A shorter name: the rest of the field is blank, never "?".
    grid->setCurrentCell(1, 2);
    window->MSFlexGrid1_DblClick(0);
    box->clear();
    Compose(box, QString::fromUtf8("频A"));
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(NameBytes(2), QByteArray("\xC6\xB5"
                                       "A   ",
                                       6));

    // Saved and opened again.
    path = folder.File("names.dat");
    window->mnuFileSaveAs_Click();
    QFile channels(folder.File("names.fre"));
    ASSERT_TRUE(channels.open(QIODevice::ReadOnly));
    EXPECT_TRUE(channels.readAll().contains(gbk));
    InitAllDataAndReShow();
    ASSERT_NE(NameBytes(1), gbk);
    window->mnuFileOpen_Click();
    EXPECT_EQ(NameBytes(1), gbk);
    EXPECT_EQ(grid->TextMatrix(1, 3), name);

    // Written to the radio and read back.
    RunTransfer([this] { window->MnuProWrite_Click(); });
    EXPECT_TRUE(Shown(2005)) << Boxes().toStdString();
    EXPECT_EQ(sim.MemoryAt(0x2000 + 19, 6), gbk);
    InitAllDataAndReShow();
    RunTransfer([this] { window->mnuProRead_Click(); });
    EXPECT_TRUE(Shown(2004)) << Boxes().toStdString();
    EXPECT_EQ(NameBytes(1), gbk);
    EXPECT_EQ(grid->TextMatrix(1, 3), name);
}

TEST(RecordTexts, AChineseNameSurvivesTypingSaveOpenWriteAndReadUnderAChineseLocale) {
    ExpectPassesUnderChineseLocale("ChineseNames.DISABLED_TypedNameSurvivesFileAndRadio");
}

}  // namespace
