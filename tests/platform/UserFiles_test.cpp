// The per-user settings store and the file dialogs' test seam.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/FileDialogs.h"
#include "platform/UserSettings.h"

namespace {

TEST(UserSettings, SavedValuesComeBackAndMissingGiveTheDefault) {
    TempProgramFolder folder;
    SetUserSettingsFile(folder.File("user.ini"));
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft", "100"), "100");
    SaveSetting("Travune", "Settings", "MainLeft", "1234");
    SaveSetting("Other", "Settings", "MainLeft", "9");
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft", "100"), "1234");
    EXPECT_EQ(GetSetting("Other", "Settings", "MainLeft"), "9");
    DeleteSetting("Travune", "Settings", "MainLeft");
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft", "100"), "100");
    SetUserSettingsFile(QString());
}

TEST(FileDialogs, ResponderAnswersAndSeesTheRequest) {
    std::vector<FileDialogCall> calls;
    SetFileDialogResponder([&](const FileDialogCall& c) {
        calls.push_back(c);
        return c.save ? QString("/tmp/x.dat") : QString();
    });
    EXPECT_EQ(ShowOpenFileDialog(nullptr, "Data File (*.dat)|*.dat"), "");
    EXPECT_EQ(ShowSaveFileDialog(nullptr, "Data File (*.dat)|*.dat", "new.dat"), "/tmp/x.dat");
    SetFileDialogResponder({});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].save);
    EXPECT_TRUE(calls[1].save);
    EXPECT_EQ(calls[1].fileName, "new.dat");
    EXPECT_EQ(calls[1].filter, "Data File (*.dat)|*.dat");
}

TEST(FileDialogs, ClassicFiltersBecomeQtFilters) {
    EXPECT_EQ(QtFileFilter("Data File (*.dat)|*.dat"), "Data File (*.dat)");
    EXPECT_EQ(QtFileFilter("Data File|*.dat|All|*.*"), "Data File (*.dat);;All (*.*)");
    EXPECT_EQ(QtFileFilter("Text|*.txt;*.ini"), "Text (*.txt *.ini)");
    EXPECT_EQ(QtFileFilter(""), "");
}

}  // namespace
