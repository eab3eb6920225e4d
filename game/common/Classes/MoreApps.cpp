/*
 * Builds the badge group in drawing order, first the icon of one randomly drawn catalogue row and
 * then the badge picture. With an empty catalogue the badge stands alone.
 */
#include "game/common/Classes/MoreApps.h"

#include "engine/core/random.h"
#include "game/common/Classes/MoreAppsConfig.h"
#include "game/context.h"

namespace game::MoreApps {

namespace {
constexpr double kRadius = 26;
}

engine::GroupPtr construct(Context& ctx, engine::Group& parent) {
    auto& d = ctx.display;
    const double gs = ctx.screen.globalScale;
    auto group = d.newGroup(&parent);
    group->setName("more-apps-badge");
    const auto& rows = MoreAppsConfig::rows();
    if (!rows.empty()) {
        // The draw counts from 1, so 1 is taken off to get an index; of six rows, a draw of 6
        // gives the last, index 5.
        const auto& row = rows[static_cast<std::size_t>(ctx.random.upTo(static_cast<long long>(rows.size())) - 1)];
        // A rounded rect whose corners meet is the circle that can hold a picture.
        auto icon = d.newRoundedRect(group.get(), 0, 0, 2 * kRadius, 2 * kRadius, kRadius);
        icon->setAnchor(0, 0);
        icon->setPosition(3.6, 3);
        icon->setFillTexture(d.textures().get("common/Images/V2/icons/" + row.name + ".png"));
        icon->setName("more-apps-badge-icon " + row.name);
    }
    // Inserted after the icon so that it is drawn over it.
    auto badge = d.newImageRect(group.get(), "common/Images/V2/more-apps.png", 107 * gs, 45.5 * gs);
    badge->setAnchor(0, 0);
    badge->setPosition(0, 0);
    return group;
}

} // namespace game::MoreApps
