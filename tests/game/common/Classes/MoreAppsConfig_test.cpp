// The more-apps rows: six usable rows (two pages of three), each icon picture present in the
// stand-in tree's table, and the row check refusing names that leave the icons folder.
#include <gtest/gtest.h>

#include <set>

#include "game/common/Classes/MoreAppsConfig.h"

namespace {

namespace C = game::MoreAppsConfig;

TEST(MoreAppsConfig, SixUsableRowsOfDistinctApps) {
    const auto& rows = C::rows();
    ASSERT_EQ(rows.size(), 6u);
    std::set<std::string> names, ids;
    for (const auto& r : rows) {
        EXPECT_TRUE(C::usable(r)) << r.name;
        names.insert(r.name);
        ids.insert(r.id);
    }
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(ids.size(), 6u);
}

TEST(MoreAppsConfig, RowCheck) {
    struct Case { C::Row row; bool want; };
    const Case cases[] = {{{"app1", "123"}, true},      {{"../x", "123"}, false}, {{"a/b", "1"}, false},
                          {{"", "1"}, false},           {{"app", ""}, false},     {{"app", "12a"}, false},
                          {{"my-app_2", "9"}, true}};
    for (const auto& c : cases) EXPECT_EQ(C::usable(c.row), c.want) << c.row.name << " " << c.row.id;
}

} // namespace
