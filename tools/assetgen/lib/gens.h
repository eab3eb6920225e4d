#pragma once
// Builders of the table's groups, one area each.
#include "tools/assetgen/lib/audio.h"
#include "tools/assetgen/lib/pictures.h"
#include "tools/assetgen/lib/table.h"

namespace assetgen {

// Bump a version when its drawing changes, so the stamps redo exactly those files.
inline constexpr const char* kPictureVersion = "pic8";
inline constexpr const char* kSoundVersion = "snd4";
inline constexpr const char* kAnimalVersion = "animal7";
inline constexpr const char* kSpeechVersion = "speech5";

void addPicture(std::vector<Group>& t, const std::string& path, PictureRecipe picture, bool hd = false);
void addSound(std::vector<Group>& t, const std::string& path, SoundStyle style);

// A data file whose whole content is known when the table is built.
void addText(std::vector<Group>& t, const std::string& path, const std::string& kind, const std::string& info,
             const std::string& text);
void addInterface(std::vector<Group>& t);
void addScenery(std::vector<Group>& t);
void addSounds(std::vector<Group>& t, const Catalog& cat);
void addAnimals(std::vector<Group>& t, const Catalog& cat, const ArtSources& art);
void addMaps(std::vector<Group>& t, const Catalog& cat, const ArtSources& art);
void addPhotoStore(std::vector<Group>& t, const Catalog& cat, const ArtSources& art);
void addSpeech(std::vector<Group>& t, const Catalog& cat);
int numbersSpoken(const Catalog& cat);
void addData(std::vector<Group>& t, const Catalog& cat);
void addSheets(std::vector<Group>& t);
void addMascot(std::vector<Group>& t);
void addFonts(std::vector<Group>& t);

// Picture and layout sizes every animal's files share.
struct AnimalBox { double maxW, maxH; };
AnimalBox animalBox(const std::string& name);
double mapPictureSide(const std::string& name);
std::string artRecipe(const ArtSources& art, const Animal& a);

// The mascot's animation names, spelled as the game asks for them, and its skeleton JSON.
const std::vector<std::string>& mascotAnimations();
std::string mascotSkeleton();

} // namespace assetgen
