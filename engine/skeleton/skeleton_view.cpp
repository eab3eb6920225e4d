/*
 * Loads a skeleton's files from the asset tree and turns its current pose into textured quads.
 * loadSkeletonAssets takes the atlas first, then its page pictures, then the skeleton data, since
 * the reader needs the finished atlas. SkeletonView keeps slot i of the skeleton and mesh i of the
 * group in step; after a change to the pose, updateWorldTransform must run before the meshes show
 * it.
 */
#include "engine/skeleton/skeleton_view.h"

#include "engine/core/log.h"

namespace engine::skel {

std::optional<SkeletonAssets> loadSkeletonAssets(TextureCache& cache, const std::string& folder,
                                                 const std::string& atlasFile, const std::string& skeletonFile,
                                                 double scale, Console* console) {
    // Gives two forms of one file: the root-relative name the texture cache takes and the full
    // path the loaders open. Folder "a", file "b.png" and root "r" give "a/b.png" and "r/a/b.png".
    auto inTree = [&](const std::string& file) {
        std::string rel = folder.empty() ? file : folder + "/" + file;
        return std::make_pair(rel, cache.assetRoot().empty() ? rel : cache.assetRoot() + "/" + rel);
    };
    auto [atlasRel, atlasPath] = inTree(atlasFile);
    auto atlas = Atlas::load(atlasPath, console);
    if (!atlas) return std::nullopt;
    SkeletonAssets out;
    for (const AtlasPage& page : atlas->pages()) {
        std::string rel = inTree(page.file).first;
        if (!cache.exists(rel)) {
            if (console) console->print("Atlas \"" + atlasRel + "\" names a missing page picture \"" + rel + "\"");
            return std::nullopt;
        }
        // Pushed in atlas order, because updateWorldTransform picks the texture by page number.
        out.pages.push_back(cache.get(rel));
    }
    out.atlas = std::make_shared<Atlas>(std::move(*atlas));
    SkeletonReader reader(out.atlas, console);
    reader.scale = scale;
    out.data = reader.readFile(inTree(skeletonFile).second);
    if (!out.data) return std::nullopt;
    return out;
}

SkeletonView::SkeletonView(const SkeletonAssets& assets)
    : assets_(assets), skeleton_(assets.data), group_(std::make_shared<Group>()) {
    for (std::size_t i = 0; i < skeleton_.slots().size(); ++i) {
        auto m = std::make_shared<Mesh>();
        m->setName(skeleton_.slots()[i].data->name);
        group_->insert(m);
        meshes_.push_back(m);
    }
    updateWorldTransform();
}

void SkeletonView::updateWorldTransform() {
    skeleton_.updateWorldTransform();
    static const std::vector<std::uint32_t> kQuad = {0, 1, 2, 0, 2, 3};
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        RegionQuad q;
        // A slot with nothing to draw empties its mesh but keeps it, so old geometry goes away and
        // the indices still match the slots.
        if (!skeleton_.quad(static_cast<int>(i), q) || q.page >= static_cast<int>(assets_.pages.size())) {
            meshes_[i]->setGeometry({}, {});
            continue;
        }
        const SlotColor& c = skeleton_.slots()[i].color;
        Color tint{c.r, c.g, c.b, c.a};
        std::vector<Mesh::Vert> verts;
        for (int k = 0; k < 4; ++k) verts.push_back({q.corners[k], q.uvs[k], tint});
        if (meshes_[i]->texture() != assets_.pages[q.page]) meshes_[i]->setTexture(assets_.pages[q.page]);
        meshes_[i]->setGeometry(std::move(verts), kQuad);
    }
}

} // namespace engine::skel
