// The accessory stage: each piece comes on the panel in its turn, a drop on its silhouette puts
// it in place and brings the next, a drop elsewhere sends it back, and the third ends the stage.
#include <gtest/gtest.h>

#include <cmath>

#include "game/Classes/Games/Cleaning/Accessories.h"
#include "tests/game/Classes/Games/Cleaning/washing_run.h"

namespace {

using game::Games::Cleaning::Accessories;

struct StageRun : washtest::WashingRun {
    std::shared_ptr<Accessories> stage_ = Accessories::construct(ctx);
    int ends = 0;
    StageRun() {
        // No module registers these two, so the game plays nothing for them; here they are heard.
        sound_controls.prepare_effect({{"click", "Assets/Sound/click.mp3"}, {"wrong", "Assets/Sound/wrong.mp3"}});
        scene().insert(stage_->group());
        stage_->group()->addEventListener("onAccessoriesEnd", [this](const engine::Event&) {
            ++ends;
            return false;
        });
    }
    const Accessories::Piece& piece(int i) const { return stage_->pieces()[static_cast<std::size_t>(i)]; }
    engine::Vec2 at(const Accessories::Piece& p) const { return p.picture->localToContent({0, 0}); }
    // Drags the piece from where it stands to `gap` short of its target, on the line from there.
    void dropShort(const Accessories::Piece& p, double gap) {
        const engine::Vec2 from = at(p);
        const double dx = from.x - p.targetX, dy = from.y - p.targetY, d = std::hypot(dx, dy);
        drag(from, {p.targetX + dx / d * gap, p.targetY + dy / d * gap});
    }
};

TEST(AccessoryStage, EachPieceComesOnThePanelInItsTurn) {
    StageRun r;
    EXPECT_EQ(r.stage_->pieces().size(), 3u);
    const auto& first = r.piece(0);
    EXPECT_EQ(first.name, "uacc1");
    EXPECT_DOUBLE_EQ(first.targetX, 406.0 / 864 * r.screen.W);
    EXPECT_DOUBLE_EQ(first.targetY, 328.0 / 486 * r.screen.H);
    EXPECT_EQ(first.silhouette->alpha(), 0);
    r.frame();
    EXPECT_EQ(r.stage_->turn(), 1);
    EXPECT_EQ(r.sound.count("circle-come"), 1);
    EXPECT_DOUBLE_EQ(first.ox, first.picture->width() * 0.75 + 10);
    EXPECT_DOUBLE_EQ(first.oy, r.screen.H - first.picture->height() * 0.95);
    EXPECT_FALSE(first.picture->isVisible());
    r.run(420);
    EXPECT_TRUE(first.picture->isVisible());
    EXPECT_EQ(r.sound.count("appear"), 1);
    r.run(600);
    EXPECT_DOUBLE_EQ(first.picture->xScale(), 1.5);
    EXPECT_EQ(r.stage_->panel()->x(), 50);
    EXPECT_EQ(r.stage_->panel()->y(), r.screen.H - 50);
    EXPECT_FALSE(r.piece(1).picture->isVisible());
}

TEST(AccessoryStage, ADropNearItsTargetPutsThePieceInPlaceAndAFartherOneSendsItBack) {
    for (double gap : {9.0, 11.0}) {
        SCOPED_TRACE(gap);
        StageRun r;
        r.run(1100);
        const auto& p = r.piece(0);
        r.dropShort(p, gap);
        if (gap > 10) {
            EXPECT_FALSE(p.inPlace);
            EXPECT_EQ(r.sound.count("wrong"), 1);
            EXPECT_EQ(p.silhouette->alpha(), 0.5) << "the silhouette shows where it goes";
            r.run(400);
            EXPECT_NEAR(p.picture->x(), p.ox, 1e-6);
            EXPECT_NEAR(p.picture->y(), p.oy, 1e-6);
            r.run(1200);
            EXPECT_EQ(r.stage_->turn(), 1);
            continue;
        }
        EXPECT_TRUE(p.inPlace);
        EXPECT_EQ(r.sound.count("click"), 1);
        EXPECT_EQ(r.sound.count("wrong"), 0);
        EXPECT_EQ(p.picture->x(), p.targetX);
        EXPECT_EQ(p.picture->y(), p.targetY);
        EXPECT_FALSE(p.silhouette->isVisible());
        r.run(400);
        EXPECT_DOUBLE_EQ(p.picture->xScale(), 1);
        EXPECT_EQ(r.stage_->panel()->x(), 50 - 150);
        // It answers no more touches.
        r.drag(r.at(p), {100, 100});
        EXPECT_EQ(p.picture->x(), p.targetX);
        r.run(700);
        EXPECT_EQ(r.stage_->turn(), 2);
        EXPECT_EQ(r.piece(1).name, "uacc3");
        EXPECT_DOUBLE_EQ(r.piece(1).oy, r.screen.H - r.piece(1).picture->height() * 0.95 - 20);
    }
}

TEST(AccessoryStage, TheThirdPieceInPlaceEndsTheStageOnce) {
    StageRun r;
    for (int i = 0; i < 3; ++i) {
        r.run(2000);  // the turn after the last placement, and the piece grown on the panel
        ASSERT_EQ(r.stage_->turn(), i + 1);
        r.dropShort(r.piece(i), 0);
        ASSERT_TRUE(r.piece(i).inPlace);
    }
    EXPECT_DOUBLE_EQ(r.piece(2).ox, r.piece(2).picture->width() * 0.75 + 20);
    EXPECT_EQ(r.ends, 0);
    r.run(1100);
    EXPECT_EQ(r.ends, 1);
    r.run(3000);
    EXPECT_EQ(r.ends, 1);
}

TEST(AccessoryStage, NothingOutlivesItsGroup) {
    StageRun r;
    r.run(100);
    r.stage_->group()->removeSelf();
    r.run(2000);
    EXPECT_EQ(r.stage_->turn(), 1);
    EXPECT_EQ(r.ends, 0);
}

} // namespace
