// What each level asks of the player: one line for every level, the same
// in the help's level list and in docs/levels.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/activities/ActivityRegistry.h"
#include "game/activities/LevelGuide.h"

namespace {

// Each registry row must find a guide whose name and task no earlier row has used. With the equal
// sizes checked first, this pairs the two tables one to one, so no guide is left without a level.
TEST(LevelGuide, EveryLevelHasItsOwnLineAndDocsLevelsSaysTheSame) {
    const auto path = std::filesystem::path(PM_SOURCE_DIR) / "docs/levels.md";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names, tasks;
    ASSERT_EQ(levelGuides().size(), activityRows().size());
    for (const ActivityRow& row : activityRows()) {
        const LevelGuide* guide = levelGuide(row.level);
        ASSERT_NE(guide, nullptr) << row.level;
        EXPECT_EQ(guide->level, row.level);
        EXPECT_TRUE(names.insert(guide->name).second) << guide->name;
        EXPECT_TRUE(tasks.insert(guide->whatToDo).second) << guide->whatToDo;
        // The whole Markdown table row is searched for as exact text, backticks and single spaces
        // included, so rewording a task or realigning the table in the docs alone fails here.
        const std::string line = "| " + std::to_string(row.level) + " | " + guide->name + " | `" + row.className +
                                 "` | " + guide->whatToDo + " |";
        EXPECT_NE(doc.find(line), std::string::npos) << "docs/levels.md lacks or differs from:\n" << line;
    }
    EXPECT_EQ(levelGuide(0), nullptr);
    EXPECT_EQ(levelGuide(13), nullptr);
}

}  // namespace
