/*
 * Holds the pose of one skeleton instance and turns it into drawable quads. The constructor links
 * each bone and slot to its entry in the shared data, then sets the setup pose. Code that later
 * changes local bone values must call updateWorldTransform() before quad(), which reads the stored
 * world matrices and does not refresh them.
 */
#include "engine/skeleton/skeleton.h"

namespace engine::skel {

// `data` must not be null. The raw pointers taken here stay valid because data_ keeps the skeleton
// data alive, provided its bone, slot and skin containers are not altered afterwards.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data->color;
        s.attachment = s.data->attachment.empty() ? nullptr : data_->attachment(static_cast<int>(i), s.data->attachment);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& b : bones_) {
        // In y-up space this matrix turns counter-clockwise, as the skeleton file's angles do.
        Affine local = Affine::translate(b.x, b.y) * Affine::rotate(b.rotation) * Affine::scale(b.scaleX, b.scaleY);
        // The parent's matrix must already be this pass's value, so bones_ has to keep parents at
        // lower indexes than their children.
        b.world = b.data->parent >= 0 ? bones_[b.data->parent].world * local : local;
    }
}

bool Skeleton::quad(int slot, RegionQuad& out) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
    const Slot& s = slots_[slot];
    if (!s.attachment || !data_->atlas) return false;
    const RegionAttachment& a = *s.attachment;
    const AtlasRegion& r = data_->atlas->regions()[a.region];
    const AtlasPage& page = data_->atlas->pages()[r.page];

    // The untrimmed picture spans the quad; the packed pixels take their part of it.
    double kx = a.width / r.origWidth, ky = a.height / r.origHeight;
    // The attachment's origin is the centre of the untrimmed picture. With a.width 100, origWidth
    // 50, offsetX 5 and r.width 30, kx is 2, left is -50 + 10 = -40 and right is -40 + 60 = 20.
    double left = -a.width / 2 + r.offsetX * kx, bottom = -a.height / 2 + r.offsetY * ky;
    double right = left + r.width * kx, top = bottom + r.height * ky;
    Affine m = bones_[s.data->bone].world * Affine::translate(a.x, a.y) * Affine::rotate(a.rotation) *
               Affine::scale(a.scaleX, a.scaleY);
    out.page = r.page;
    out.corners = {m.apply({left, top}), m.apply({right, top}), m.apply({right, bottom}), m.apply({left, bottom})};

    double pw = page.width, ph = page.height;
    if (!r.rotate) {
        double u0 = r.x / pw, v0 = r.y / ph, u1 = (r.x + r.width) / pw, v1 = (r.y + r.height) / ph;
        out.uvs = {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
    } else {
        // Stored turned 90 degrees clockwise: the picture's top-left is the stored top-right.
        double u0 = r.x / pw, v0 = r.y / ph, u1 = (r.x + r.height) / pw, v1 = (r.y + r.width) / ph;
        // Same corner order as above: width runs down the page here, so the picture's top edge
        // lies along u1.
        out.uvs = {Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}, Vec2{u0, v0}};
    }
    return true;
}

} // namespace engine::skel
