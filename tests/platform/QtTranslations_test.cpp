// Qt's own texts follow the interface's language: the standard buttons of the message boxes and
// the buttons of the file dialogs.

#include "platform/QtTranslations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/TestSupport.h"
#include "platform/FileDialogs.h"
#include "platform/MsgBox.h"

namespace {

// Shows what `show` opens, reads the button texts of its first button box and closes it.
std::vector<QString> ButtonsOf(const std::function<void()>& show) {
    std::vector<QString> texts;
    // Queued before show() because show() blocks in the dialog's own event loop; the timer fires
    // inside that loop, once the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        // Mnemonic marks are dropped, so "&Yes" is compared as "Yes" and "是(&Y)" as "是(Y)".
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons()) texts.push_back(b->text().remove(u'&'));
        // Ends the modal loop, which lets show() return with texts already filled.
        dialog->reject();
    });
    show();
    // The order of the buttons depends on the platform's style, so both sides of a comparison are
    // sorted.
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<QString> Sorted(std::vector<QString> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class QtTranslations : public ::testing::Test {
protected:
    // The translation is set for the whole application and outlives the test, so English is put
    // back even after a failed assertion.
    void TearDown() override { UseQtTranslations(QLocale(QLocale::English)); }
    TempProgramFolder folder;
};

TEST_F(QtTranslations, StandardButtonsAndFileDialogsFollowTheLanguage) {
    struct Case {
        QLocale locale;
        std::vector<QString> okCancel, retryCancel, yesNoCancel, saveDialog;
    };
    // English comes second, so its pass also shows that the Chinese texts are replaced and do not
    // linger.
    const Case cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China),
         {"确定", "取消"},
         {"重试", "取消"},
         {"是(Y)", "否(N)", "取消"},
         {"保存(S)", "取消"}},
        {QLocale(QLocale::English),
         {"OK", "Cancel"},
         {"Retry", "Cancel"},
         {"Yes", "No", "Cancel"},
         {"Save", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Stops here on failure, since the button texts would then say nothing about this
        // language.
        ASSERT_TRUE(UseQtTranslations(c.locale));
        EXPECT_EQ(ButtonsOf([] { MsgBox("?", vbOKCancel); }), Sorted(c.okCancel));
        EXPECT_EQ(ButtonsOf([] { MsgBox("?", vbRetryCancel); }), Sorted(c.retryCancel));
        EXPECT_EQ(ButtonsOf([] { MsgBox("?", vbYesNoCancel); }), Sorted(c.yesNoCancel));
        EXPECT_EQ(
            ButtonsOf([&] { ShowSaveFileDialog(nullptr, "Data File (*.dat)|*.dat", folder.File("a.dat")); }),
            Sorted(c.saveDialog));
    }
}

}  // namespace
