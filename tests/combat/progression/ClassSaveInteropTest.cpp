#include <gtest/gtest.h>

#include <memory>

#include "combat/progression/Class.h"
#include "tests/combat/progression/ProgressionTest.h"
#include "tests/framework/storage/SaveChecker.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

// A class's saved key in a real save file, in both of its forms, between us and the .NET binary formatter under
// Mono (the save store's interop checker, compiled here; without the Mono compiler the test fails).
class ClassSaveInteropTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        saveFile_ = Engine::Application::persistentDataPath() + "/data.dat";
        checker_ =
            std::make_unique<Kelvane::DataStorage::Testing::SaveChecker>(Engine::Application::persistentDataPath());
        const auto [status, output] = checker_->Compile();
        ASSERT_EQ(status, 0) << "compiling the checker with mcs (package mono-mcs) failed:\n" << output;
        for (const char* id : {"knight", "ranger", "mage", "rogue"})
            classes_.push_back(NewClass(id));
    }

    Class* NewClass(const std::string& id) {
        Class* made = Keep<Class>(Unique("class"));
        made->id = id;
        return made;
    }
    // The save file as the runtime's formatter reads it.
    std::string RuntimeReads() const {
        const auto [status, output] = checker_->Run("dump", saveFile_);
        EXPECT_EQ(status, 0) << output;
        return output;
    }

    std::string saveFile_;
    std::unique_ptr<Kelvane::DataStorage::Testing::SaveChecker> checker_;
    std::vector<Class*> classes_;
};

TEST_F(ClassSaveInteropTest, TheRuntimeReadsTheFlagAndTheLevelWeSave) {
    Class *knight = classes_[0], *ranger = classes_[1], *mage = classes_[2];
    knight->Unlock();
    ranger->Unlock();
    ranger->Upgrade();
    ranger->Upgrade();
    mage->SetPiece(0, true);
    mage->SetPiece(8, true);
    EXPECT_EQ(RuntimeReads(),
              "knight_level=System.Boolean True\n"
              "mage_jigsaw=System.String 100000001\n"
              "ranger_level=System.Int32 3\n");

    GameData::Clear();
    EXPECT_TRUE(knight->Unlocked());
    EXPECT_EQ(knight->Level(), 1);
    EXPECT_TRUE(ranger->Unlocked());
    EXPECT_EQ(ranger->Level(), 3);
    EXPECT_FALSE(mage->Unlocked());
    EXPECT_EQ(mage->GetMissingPieces(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ClassSaveInteropTest, WeReadBothFormsTheRuntimeSaves) {
    const auto [status, output] = checker_->Run(
        "put", saveFile_,
        "knight_level=bool:true ranger_level=int:2 mage_level=bool:false rogue_level=int:0 mage_jigsaw=string:1101");
    ASSERT_EQ(status, 0) << output;
    GameData::Clear();
    const struct {
        bool unlocked;
        int level;
    } read[] = {{true, 1}, {true, 2}, {false, 0}, {false, 0}};
    for (size_t i = 0; i < classes_.size(); ++i) {
        SCOPED_TRACE(classes_[i]->id);
        EXPECT_EQ(classes_[i]->Unlocked(), read[i].unlocked);
        EXPECT_EQ(classes_[i]->Level(), read[i].level);
    }
    EXPECT_EQ(classes_[2]->GetMissingPieces(), (std::vector<int>{2, 4, 5, 6, 7, 8}));

    // The flag form becomes the number form with the first upgrade, as the runtime reads it.
    classes_[0]->Upgrade();
    EXPECT_NE(RuntimeReads().find("knight_level=System.Int32 2\n"), std::string::npos);
}

}  // namespace
}  // namespace Torvask::Testing
