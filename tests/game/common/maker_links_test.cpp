// The Android store addresses: package pages, the publisher search with its name encoded, and
// which package identifiers may build an address at all.
#include <gtest/gtest.h>

#include "game/common/scene-more-apps.h"
#include "game/common/maker_links.h"

namespace {

namespace L = game::maker_links;

// Characters with a meaning in an address are escaped, so a name stays inside the search value.
// Escaping goes by UTF-8 byte: é is two bytes and becomes %C3%A9.
TEST(MakerLinks, PublisherNameCannotChangeTheAddress) {
    struct Case { const char* name; const char* want; };
    const Case cases[] = {
        {"Zorvik", "market://search?q=pub:Zorvik"},
        {"Zorvik Games", "market://search?q=pub:Zorvik%20Games"},
        {"A&B=c#d?e/f", "market://search?q=pub:A%26B%3Dc%23d%3Fe%2Ff"},
        {"Café", "market://search?q=pub:Caf%C3%A9"},
    };
    for (const auto& c : cases) EXPECT_EQ(L::publisherSearch(c.name), c.want) << c.name;
    EXPECT_EQ(L::marketDetails("com.maker.app"), "market://details?id=com.maker.app");
}

// An identifier needs at least two parts joined by dots, none of them empty or starting with a
// digit. "a.b" is enough, while "app" and "com.9app" are refused.
TEST(MakerLinks, PackageIds) {
    for (const char* good : {"com.maker.app", "a.b", "com.zorvik.apk.Pindlewick", "org.x_y.z9"})
        EXPECT_TRUE(L::isPackageId(good)) << good;
    for (const char* bad : {"", "app", "com..app", ".com.app", "com.app.", "com.9app", "com.app&x=1", "com/app.x",
                            "com.app x"})
        EXPECT_FALSE(L::isPackageId(bad)) << bad;
}

TEST(MakerLinks, EveryBannerRowBuildsASoundAddress) {
    const auto& rows = game::scene_more_apps::banners();
    // Fixing the count keeps the loop from passing on an empty table.
    ASSERT_EQ(rows.size(), 7u);
    for (const auto& r : rows) {
        EXPECT_TRUE(L::isPackageId(r.apk)) << r.apk;
        EXPECT_EQ(r.image.find('/'), std::string::npos) << r.image;
    }
}

} // namespace
