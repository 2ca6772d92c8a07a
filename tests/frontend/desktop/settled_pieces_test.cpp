/*
 * Covers the bookkeeping that decides which still pieces may be merged, and which merged groups
 * need rebuilding. Every test drives it as a renderer would: begin a frame, offer each visible
 * piece, end the frame and read the changed groups. State builds up from frame to frame, so the
 * tests count frames and offer equal pieces again to mean standing still. A piece is known by its
 * owner's address, a group by its material and whether it receives shadows.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

#include "frontend/desktop/settled_pieces.hpp"
#include "platform/render/material.hpp"

namespace sw {
namespace {

const Material kRoad("Road"), kGrass("Grass");
// Stand-ins for the renderers that draw the pieces: only their addresses matter.
const int kOwners[3] = {1, 2, 3};
const void* const kA = &kOwners[0];
const void* const kB = &kOwners[1];
const void* const kC = &kOwners[2];

// Equal arguments give an equal piece, which is how the tests let something stand still. A
// different position, material or flag under the same owner is a change to that piece.
StillPiece PieceAt(const void* owner, const glm::vec3& at, const Material* material = &kRoad,
                   bool receiveShadows = true) {
    return StillPiece{.owner = owner,
                      .material = material,
                      .mesh = PrimitiveMesh::Box,
                      .bend = nullptr,
                      .model = glm::translate(glm::mat4(1.0f), at),
                      .scale = glm::vec3(1.0f),
                      .radius = 0.87f,
                      .layer = 0,
                      .castShadows = true,
                      .receiveShadows = receiveShadows};
}

using Group = SettledPieces::Group;
const Group kRoadLit{&kRoad, true};

// Runs one frame offering `pieces`; returns what each Offer said and the changed groups.
struct Frame {
    // One answer per offered piece, in the order offered.
    std::vector<bool> merged;
    std::vector<Group> changed;
};
// Callers often pass a temporary list that is gone when Of is read afterwards, so the entries Of
// points to cannot live in it.
Frame RunFrame(SettledPieces& settled, const std::vector<StillPiece>& pieces) {
    Frame f;
    settled.BeginFrame();
    for (const StillPiece& p : pieces) f.merged.push_back(settled.Offer(p));
    f.changed = settled.EndFrame();
    return f;
}

TEST(SettledPieces, APieceSettlesAfterStandingStillAndItsGroupIsRebuiltOnce) {
    SettledPieces settled;
    // Stops one frame short: with a wait of 3, frames 1 and 2 would be refused and the third
    // accepted.
    for (int frame = 1; frame < SettledPieces::kSettleFrames; ++frame) {
        const Frame f = RunFrame(settled, {PieceAt(kA, {0, 0, 0})});
        EXPECT_FALSE(f.merged[0]) << frame;
        EXPECT_TRUE(f.changed.empty()) << frame;
    }
    const Frame settles = RunFrame(settled, {PieceAt(kA, {0, 0, 0})});
    // Acceptance and the rebuild come in the same frame, so the piece is not missing from the
    // picture in between.
    EXPECT_TRUE(settles.merged[0]);
    EXPECT_EQ(settles.changed, std::vector<Group>{kRoadLit});
    const Frame after = RunFrame(settled, {PieceAt(kA, {0, 0, 0})});
    EXPECT_TRUE(after.merged[0]);
    EXPECT_TRUE(after.changed.empty()) << "a still group must not be rebuilt every frame";
    ASSERT_EQ(settled.Of(kRoadLit).size(), 1u);
    EXPECT_EQ(settled.Of(kRoadLit)[0]->owner, kA);
}

TEST(SettledPieces, WhatMovesEveryFrameIsNeverMerged) {
    SettledPieces settled;
    for (int frame = 0; frame < 3 * SettledPieces::kSettleFrames; ++frame) {
        // A coin turning on the spot: the same place, a new angle each frame.
        StillPiece coin = PieceAt(kA, {0, 1, 0});
        // Rotating after the translation leaves the position column alone, so comparing positions
        // only would wrongly settle the coin.
        coin.model = glm::rotate(coin.model, 0.1f * static_cast<float>(frame), glm::vec3(0, 1, 0));
        const Frame f = RunFrame(settled, {coin});
        EXPECT_FALSE(f.merged[0]) << frame;
        EXPECT_TRUE(f.changed.empty()) << frame;
    }
    EXPECT_TRUE(settled.Of(kRoadLit).empty());
}

TEST(SettledPieces, ASettledPieceThatChangesLeavesItsGroupAndWaitsLongerToComeBack) {
    struct Case {
        const char* what;
        StillPiece changed;
    };
    StillPiece recoloured = PieceAt(kA, {0, 0, 0}, &kGrass);
    StillPiece unshadowed = PieceAt(kA, {0, 0, 0});
    // Casting shadows is not part of the group's key: the piece would belong to the same group,
    // yet it still has to leave it.
    unshadowed.castShadows = false;
    const Case cases[] = {{"moved", PieceAt(kA, {0, 0, 0.01f})},
                          {"given another material", recoloured},
                          {"stopped casting shadows", unshadowed}};
    for (const Case& c : cases) {
        SettledPieces settled;
        for (int frame = 0; frame < SettledPieces::kSettleFrames; ++frame)
            RunFrame(settled, {PieceAt(kA, {0, 0, 0}), PieceAt(kB, {5, 0, 0})});
        ASSERT_EQ(settled.Of(kRoadLit).size(), 2u) << c.what;

        const Frame f = RunFrame(settled, {c.changed, PieceAt(kB, {5, 0, 0})});
        EXPECT_FALSE(f.merged[0]) << c.what;
        EXPECT_TRUE(f.merged[1]) << c.what;
        // Only the group that was left is reported. The recoloured piece has not joined the grass
        // group yet, as it must wait first.
        EXPECT_EQ(f.changed, std::vector<Group>{kRoadLit}) << c.what;
        ASSERT_EQ(settled.Of(kRoadLit).size(), 1u) << c.what;
        EXPECT_EQ(settled.Of(kRoadLit)[0]->owner, kB) << c.what;

        // Still again, but it has shown it moves: not back after the usual wait.
        int waited = 1;
        while (waited < 1000 && !RunFrame(settled, {c.changed, PieceAt(kB, {5, 0, 0})}).merged[0])
            ++waited;
        EXPECT_EQ(waited, SettledPieces::kRestlessSettleFrames) << c.what;
    }
}

TEST(SettledPieces, APieceNoLongerDrawnIsForgottenAndItsGroupRebuilt) {
    SettledPieces settled;
    for (int frame = 0; frame < SettledPieces::kSettleFrames; ++frame)
        RunFrame(settled, {PieceAt(kA, {0, 0, 0}), PieceAt(kB, {0, 0, 9}, &kGrass)});
    // Nothing is offered for the first piece, so its absence can only be noticed when the frame
    // ends. The grass group did not change and must not be listed.
    const Frame f = RunFrame(settled, {PieceAt(kB, {0, 0, 9}, &kGrass)});
    EXPECT_EQ(f.changed, std::vector<Group>{kRoadLit});
    EXPECT_TRUE(settled.Of(kRoadLit).empty());
    EXPECT_EQ(settled.Of({&kGrass, true}).size(), 1u);
}

TEST(SettledPieces, PiecesAreGroupedByMaterialAndShadowsTaken) {
    SettledPieces settled;
    // All three stand in the same place, so only material and shadow flag can separate them.
    const std::vector<StillPiece> pieces = {PieceAt(kA, {0, 0, 0}),
                                            PieceAt(kB, {0, 0, 0}, &kRoad, false),
                                            PieceAt(kC, {0, 0, 0}, &kGrass)};
    Frame f;
    // Keeps the last frame's result, the one in which all three settle together.
    for (int frame = 0; frame < SettledPieces::kSettleFrames; ++frame)
        f = RunFrame(settled, pieces);
    const std::vector<Group> groups = {{&kRoad, false}, {&kRoad, true}, {&kGrass, true}};
    // EndFrame is expected to report groups in Group's own order, so a sorted copy is compared.
    // The unsorted list stays as it is because owners below matches it index by index.
    std::vector<Group> sorted = groups;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(f.changed, sorted);
    const void* owners[] = {kB, kA, kC};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        ASSERT_EQ(settled.Of(groups[i]).size(), 1u) << i;
        EXPECT_EQ(settled.Of(groups[i])[0]->owner, owners[i]) << i;
    }
}

}  // namespace
}  // namespace sw
