/*
 * Turns skeleton JSON into a SkeletonData whose names have been resolved to indexes and whose
 * references have been checked. SkeletonReader parses the text and hands the root to Reader, which
 * fills one SkeletonData section by section, each section looking up names stored by earlier ones.
 * The small helpers fetch typed values and throw on bad input, with `where` telling which element
 * was at fault. readText() catches the exception, so callers get either complete data or null.
 */
#include "engine/skeleton/skeleton_data.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/data/read_file.h"

namespace engine::skel {

using nlohmann::json;

namespace {

// Carries a message from any depth of the reading up to readText(), which prints it; the
// half-built data is released on the way.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& what) { throw ReadError(what); }

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Gives null for an absent key, while a key holding JSON null gives a pointer to that null value.
// Callers that treat both alike test is_null() as well.
const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Absent and null both give `fallback`; a value of another type is an error, so a quoted "12" is
// refused rather than converted.
double number(const json& obj, const char* key, double fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v || v->is_null()) return fallback;
    if (!v->is_number()) fail(where + ": " + inQuotes(key) + " is not a number");
    double d = v->get<double>();
    if (!std::isfinite(d)) fail(where + ": " + inQuotes(key) + " is not finite");
    return d;
}

// Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. The range is tested before the
// cast because converting an out-of-range double to int is undefined.
int wholeNumber(const json& obj, const char* key, int fallback, const std::string& where) {
    double d = number(obj, key, fallback, where);
    if (d < -2147483648.0 || d > 2147483647.0) fail(where + ": " + inQuotes(key) + " is out of range");
    return static_cast<int>(d);
}

// `required` rejects an absent or null value, but an empty string that is present passes. Optional
// text gives an empty string when absent, which callers read as "not given".
std::string text(const json& obj, const char* key, const std::string& where, bool required) {
    const json* v = member(obj, key);
    if (!v || v->is_null()) {
        if (required) fail(where + ": " + inQuotes(key) + " is missing");
        return {};
    }
    if (!v->is_string()) fail(where + ": " + inQuotes(key) + " is not a string");
    return v->get<std::string>();
}

const json& objectOf(const json& v, const std::string& where) {
    if (!v.is_object()) fail(where + " is not an object");
    return v;
}

const json& arrayOf(const json& v, const std::string& where) {
    if (!v.is_array()) fail(where + " is not an array");
    return v;
}

// Takes six or eight hex digits in either case. With six, the loop runs three times and alpha
// keeps its 1: "ff8000" gives 1, 128/255 (about 0.502), 0 and 1.
SlotColor parseColor(const std::string& hex, const std::string& where) {
    if (hex.size() != 8 && hex.size() != 6) fail(where + ": color " + inQuotes(hex) + " is not RRGGBBAA");
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = hex[i * 2 + k];
            int d = (ch >= '0' && ch <= '9') ? ch - '0'
                    : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                    : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                               : -1;
            if (d < 0) fail(where + ": color " + inQuotes(hex) + " is not hexadecimal");
            v = v * 16 + d;
        }
        c[i] = v / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// True means the key's value is held until the next key instead of being blended. An absent curve
// counts as linear, and an unknown curve name is an error.
bool stepped(const json& key, const std::string& where) {
    const json* c = member(key, "curve");
    if (!c || c->is_null()) return false;
    if (c->is_string()) {
        std::string s = c->get<std::string>();
        if (s == "stepped") return true;
        if (s == "linear") return false;
        fail(where + ": unknown curve " + inQuotes(s));
    }
    return false;  // a bezier curve is drawn linearly
}

// A missing time counts as 0, so it is accepted only while no earlier key of the timeline lies
// after 0. Equal times are allowed: 0, 0.5, 0.5 passes, 0.5, 0.2 does not.
double keyTime(const json& key, double previous, const std::string& where) {
    objectOf(key, where);
    double t = number(key, "time", 0, where);
    if (t < 0) fail(where + ": time is negative");
    if (t < previous) fail(where + ": keys are not in time order");
    return t;
}

// Walks a timeline's keys in order, checking their times; `duration` grows to the last one.
template <class F>
void forEachKey(const json& keys, const std::string& where, double& duration, F fn) {
    arrayOf(keys, where);
    // Order is checked within one timeline only; each call starts again from 0.
    double prev = 0;
    for (const json& k : keys) {
        double t = keyTime(k, prev, where);
        prev = t;
        // The caller passes the same `duration` for all timelines of an animation, so a rotation
        // ending at 0.5 and an event at 1.2 give 1.2.
        duration = std::max(duration, t);
        fn(k, t);
    }
}

// Builds one SkeletonData. Lengths and positions are multiplied by scale_ as they are read, while
// angles and scale factors are kept as written. The atlas is borrowed and may be null, in which
// case the first attachment read fails.
class Reader {
public:
    Reader(const Atlas* atlas, double scale) : atlas_(atlas), scale_(scale) {}

    std::shared_ptr<SkeletonData> read(const json& root, const std::string& name) {
        auto data = std::make_shared<SkeletonData>();
        data->name = name;
        objectOf(root, "the file");
        // The order matters: slots look up bones, the skin looks up slots, and animations look up
        // bones, slots, skin attachments and events. Moving a step forward would make valid names
        // fail as undefined.
        readBones(root, *data);
        readSlots(root, *data);
        readSkin(root, *data);
        readEvents(root, *data);
        readAnimations(root, *data);
        return data;
    }

private:
    const Atlas* atlas_;
    double scale_;

    void readBones(const json& root, SkeletonData& d) {
        const json* bones = member(root, "bones");
        if (!bones) fail("\"bones\" is missing");
        arrayOf(*bones, "\"bones\"");
        // With at least one bone required, bone 0 exists and is the root.
        if (bones->empty()) fail("\"bones\" is empty");
        for (const json& b : *bones) {
            std::string where = "bone " + std::to_string(d.bones.size());
            objectOf(b, where);
            BoneData bd;
            bd.name = text(b, "name", where, true);
            where = "bone " + inQuotes(bd.name);
            // Names are the only way other sections refer to a bone, so a duplicate would leave
            // the second one unreachable through findBone().
            if (d.findBone(bd.name) >= 0) fail(where + " is defined twice");
            std::string parent = text(b, "parent", where, false);
            // Only the first bone may lack a parent, and it must, so the skeleton is a single
            // tree.
            if (d.bones.empty()) {
                if (!parent.empty()) fail(where + ": the first bone must be the root");
            } else {
                if (parent.empty()) fail(where + " has no parent");
                // The bone itself is not stored yet, so the search sees earlier bones only. Every
                // parent index is therefore lower than its child's, which rules out cycles and
                // lets Skeleton::updateWorldTransform() work in one forward pass.
                bd.parent = d.findBone(parent);
                if (bd.parent < 0) fail(where + ": parent " + inQuotes(parent) + " is not defined before it");
            }
            bd.x = number(b, "x", 0, where) * scale_;
            bd.y = number(b, "y", 0, where) * scale_;
            bd.rotation = number(b, "rotation", 0, where);
            bd.scaleX = number(b, "scaleX", 1, where);
            bd.scaleY = number(b, "scaleY", 1, where);
            bd.length = number(b, "length", 0, where) * scale_;
            d.bones.push_back(std::move(bd));
        }
    }

    void readSlots(const json& root, SkeletonData& d) {
        const json* slots = member(root, "slots");
        // A skeleton without slots is valid; skin then stays empty too, matching the zero slots.
        if (!slots) return;
        arrayOf(*slots, "\"slots\"");
        for (const json& s : *slots) {
            std::string where = "slot " + std::to_string(d.slots.size());
            objectOf(s, where);
            SlotData sd;
            sd.name = text(s, "name", where, true);
            where = "slot " + inQuotes(sd.name);
            if (d.findSlot(sd.name) >= 0) fail(where + " is defined twice");
            std::string bone = text(s, "bone", where, true);
            sd.bone = d.findBone(bone);
            if (sd.bone < 0) fail(where + ": bone " + inQuotes(bone) + " is not defined");
            // Only the name is kept for now, as the skin has not been read; readSkin() checks it
            // later.
            sd.attachment = text(s, "attachment", where, false);
            std::string color = text(s, "color", where, false);
            if (!color.empty()) sd.color = parseColor(color, where);
            d.slots.push_back(std::move(sd));
        }
        // Gives each slot its own attachment map, possibly empty. readSkin() indexes skin by slot
        // number and relies on this size.
        d.skin.resize(d.slots.size());
    }

    void readSkin(const json& root, SkeletonData& d) {
        const json* skins = member(root, "skins");
        if (skins && !skins->is_null()) {
            objectOf(*skins, "\"skins\"");
            // Only the skin called "default" is read; other skins are ignored without a message.
            if (const json* def = member(*skins, "default")) {
                objectOf(*def, "skin \"default\"");
                for (auto it = def->begin(); it != def->end(); ++it) {
                    int slot = d.findSlot(it.key());
                    if (slot < 0) fail("skin \"default\": slot " + inQuotes(it.key()) + " is not defined");
                    objectOf(it.value(), "skin slot " + inQuotes(it.key()));
                    for (auto at = it.value().begin(); at != it.value().end(); ++at)
                        d.skin[slot].emplace(at.key(), readAttachment(at.key(), at.value(), it.key()));
                }
            }
        }
        // Runs even when the file has no skin, so a slot naming a setup attachment then fails here
        // instead of silently showing nothing.
        for (std::size_t i = 0; i < d.slots.size(); ++i) {
            const std::string& a = d.slots[i].attachment;
            if (!a.empty() && !d.attachment(static_cast<int>(i), a))
                fail("slot " + inQuotes(d.slots[i].name) + ": attachment " + inQuotes(a) + " is not in the skin");
        }
    }

    RegionAttachment readAttachment(const std::string& name, const json& a, const std::string& slot) {
        std::string where = "attachment " + inQuotes(name) + " of slot " + inQuotes(slot);
        objectOf(a, where);
        std::string type = text(a, "type", where, false);
        // A missing type means "region", the one type accepted.
        if (!type.empty() && type != "region") fail(where + ": type " + inQuotes(type) + " is not supported");
        RegionAttachment r;
        r.name = name;
        std::string region = text(a, "region", where, false);
        // The attachment's own name serves as the region name unless the file gives another, so
        // one region can be used under several attachment names.
        if (region.empty()) region = name;
        const AtlasRegion* found = atlas_ ? atlas_->findRegion(region) : nullptr;
        if (!found) fail(where + ": region " + inQuotes(region) + " is not in the atlas");
        // The region is stored as its position in the atlas's list, found by pointer distance. The
        // index is meaningful only with this same atlas, which readText() stores in the data.
        r.region = static_cast<int>(found - atlas_->regions().data());
        r.x = number(a, "x", 0, where) * scale_;
        r.y = number(a, "y", 0, where) * scale_;
        r.rotation = number(a, "rotation", 0, where);
        r.scaleX = number(a, "scaleX", 1, where);
        r.scaleY = number(a, "scaleY", 1, where);
        r.width = number(a, "width", 0, where) * scale_;
        r.height = number(a, "height", 0, where) * scale_;
        // Both sizes default to 0, so leaving either out is an error. The test follows the
        // scaling, so a reader scale of 0 also ends here for any attachment.
        if (!(r.width > 0) || !(r.height > 0)) fail(where + ": width and height must be above 0");
        return r;
    }

    void readEvents(const json& root, SkeletonData& d) {
        const json* events = member(root, "events");
        if (!events || events->is_null()) return;
        objectOf(*events, "\"events\"");
        for (auto it = events->begin(); it != events->end(); ++it) {
            std::string where = "event " + inQuotes(it.key());
            // An event declared as null takes all defaults. Both branches yield a temporary,
            // copied in the second case, and binding it to the reference keeps it alive for the
            // loop body.
            const json& e = it.value().is_null() ? json::object() : objectOf(it.value(), where);
            EventData ed;
            ed.name = it.key();
            ed.intValue = wholeNumber(e, "int", 0, where);
            ed.floatValue = number(e, "float", 0, where);
            ed.stringValue = text(e, "string", where, false);
            d.events.push_back(std::move(ed));
        }
    }

    void readAnimations(const json& root, SkeletonData& d) {
        const json* anims = member(root, "animations");
        if (!anims || anims->is_null()) return;
        objectOf(*anims, "\"animations\"");
        for (auto it = anims->begin(); it != anims->end(); ++it)
            d.animations.push_back(readAnimation(it.key(), it.value(), d));
    }

    // Reads the bone, slot and event timelines, each of them optional, and resolves their names
    // against `d`, whose other sections must already be complete.
    Animation readAnimation(const std::string& name, const json& a, const SkeletonData& d) {
        std::string where = "animation " + inQuotes(name);
        objectOf(a, where);
        Animation anim;
        anim.name = name;
        double duration = 0;
        if (const json* bones = member(a, "bones")) {
            objectOf(*bones, where + " bones");
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                std::string bw = where + " bone " + inQuotes(it.key());
                BoneTimelines bt;
                bt.bone = d.findBone(it.key());
                if (bt.bone < 0) fail(bw + " is not defined");
                objectOf(it.value(), bw);
                for (auto tl = it.value().begin(); tl != it.value().end(); ++tl) {
                    const std::string& kind = tl.key();
                    std::string tw = bw + " " + kind;
                    // Keys of one kind go to one list in file order, which forEachKey() has
                    // checked to be time order. An unknown kind is reported when its first key is
                    // reached.
                    forEachKey(tl.value(), tw, duration, [&](const json& k, double t) {
                        if (kind == "rotate") {
                            bt.rotate.push_back({t, number(k, "angle", 0, tw), stepped(k, tw)});
                        } else if (kind == "translate") {
                            // Offsets are lengths and take the reader's scale, like the bones' own
                            // x and y: x 10 with a scale of 0.5 is stored as 5.
                            bt.translate.push_back({t, number(k, "x", 0, tw) * scale_, number(k, "y", 0, tw) * scale_, stepped(k, tw)});
                        } else if (kind == "scale") {
                            // Scale factors have no unit, so they are not multiplied by scale_,
                            // and a missing axis means 1, not 0.
                            bt.scale.push_back({t, number(k, "x", 1, tw), number(k, "y", 1, tw), stepped(k, tw)});
                        } else {
                            fail(tw + ": unknown timeline");
                        }
                    });
                }
                anim.bones.push_back(std::move(bt));
            }
        }
        if (const json* slots = member(a, "slots")) {
            objectOf(*slots, where + " slots");
            for (auto it = slots->begin(); it != slots->end(); ++it) {
                std::string sw = where + " slot " + inQuotes(it.key());
                SlotTimelines st;
                st.slot = d.findSlot(it.key());
                if (st.slot < 0) fail(sw + " is not defined");
                objectOf(it.value(), sw);
                for (auto tl = it.value().begin(); tl != it.value().end(); ++tl) {
                    std::string tw = sw + " " + tl.key();
                    // Skipped before forEachKey(), so these timelines are neither checked nor
                    // counted in the duration.
                    if (tl.key() != "attachment") continue;  // colour timelines are not drawn
                    forEachKey(tl.value(), tw, duration, [&](const json& k, double t) {
                        std::string att = text(k, "name", tw, false);
                        // An empty or absent name is a valid key that hides the slot. Other names
                        // must be in this slot's own part of the skin; an attachment of the same
                        // name under another slot does not count.
                        if (!att.empty() && !d.attachment(st.slot, att))
                            fail(tw + ": attachment " + inQuotes(att) + " is not in the skin");
                        st.attachment.push_back({t, std::move(att)});
                    });
                }
                anim.slots.push_back(std::move(st));
            }
        }
        if (const json* events = member(a, "events")) {
            std::string ew = where + " events";
            forEachKey(*events, ew, duration, [&](const json& k, double t) {
                std::string en = text(k, "name", ew, true);
                EventKey ek;
                ek.time = t;
                // Stays -1 unless a declared event matches, since 0 is a valid index.
                ek.event = -1;
                for (std::size_t i = 0; i < d.events.size(); ++i)
                    if (d.events[i].name == en) ek.event = static_cast<int>(i);
                if (ek.event < 0) fail(ew + ": event " + inQuotes(en) + " is not declared");
                const EventData& ed = d.events[ek.event];
                // A value absent from the key is copied from the event's declaration, so whoever
                // plays the key need not look it up. With int declared as 3, a key without "int"
                // carries 3 and a key with "int": 7 carries 7.
                ek.intValue = member(k, "int") ? wholeNumber(k, "int", 0, ew) : ed.intValue;
                ek.floatValue = member(k, "float") ? number(k, "float", 0, ew) : ed.floatValue;
                ek.stringValue = member(k, "string") ? text(k, "string", ew, false) : ed.stringValue;
                anim.events.push_back(std::move(ek));
            });
        }
        // Keys at time 0 alone do not make an animation, so anim.duration is above 0 in everything
        // the reader returns.
        if (!(duration > 0)) fail(where + " has no key after time 0");
        anim.duration = duration;
        return anim;
    }
};

} // namespace

// Linear search with exact, case-sensitive comparison; -1 when nothing matches. readBones() also
// calls it on the partly filled list.
int SkeletonData::findBone(std::string_view n) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view n) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the animations vector, so it lasts only while that vector is unchanged
// and the SkeletonData lives.
const Animation* SkeletonData::findAnimation(std::string_view n) const {
    for (const Animation& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

// Accepts any slot number and gives null for one out of range, as for an unknown name. The map's
// transparent comparison lets find() take the string_view without building a string.
const RegionAttachment* SkeletonData::attachment(int slot, std::string_view n) const {
    if (slot < 0 || slot >= static_cast<int>(skin.size())) return nullptr;
    auto it = skin[slot].find(n);
    return it == skin[slot].end() ? nullptr : &it->second;
}

// The path is passed on as the name, so it labels later messages and ends up in
// SkeletonData::name. Without a console, failures show only as the null result.
std::shared_ptr<SkeletonData> SkeletonReader::readFile(const std::string& file) const {
    std::string error;
    std::optional<std::string> body = data::readFile(file, error);
    if (!body) {
        if (console_) console_->print("Skeleton \"" + file + "\" could not be read: missing file");
        return nullptr;
    }
    return readText(*body, file);
}

std::shared_ptr<SkeletonData> SkeletonReader::readText(std::string_view body, const std::string& name) const {
    // The final false turns off parse exceptions; bad syntax gives a discarded value, tested
    // below.
    json root = json::parse(body.begin(), body.end(), nullptr, false);
    if (root.is_discarded()) {
        if (console_) console_->print("Skeleton \"" + name + "\" is malformed: not valid JSON");
        return nullptr;
    }
    // Catching std::exception covers ReadError and also exceptions from the JSON and standard
    // libraries, which are then reported the same way.
    try {
        auto data = Reader(atlas_.get(), scale).read(root, name);
        // The data shares ownership of the atlas because its attachments hold only region indexes,
        // which Skeleton::quad() looks up there.
        data->atlas = atlas_;
        return data;
    } catch (const std::exception& e) {
        if (console_) console_->print("Skeleton \"" + name + "\" is malformed: " + e.what());
        return nullptr;
    }
}

} // namespace engine::skel
