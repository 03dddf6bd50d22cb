/*
 * Judges each named picture at most once and keeps the verdict under the name exactly as spelled,
 * so a repeated name is answered from the map without going back to the disk.
 */
#include "content/PictureChecker.h"

#include <filesystem>

#include "engine/PictureFile.h"

PictureChecker::Verdict PictureChecker::Check(const std::string& picture) {
    auto known = seen_.find(picture);
    if (known == seen_.end()) known = seen_.emplace(picture, Judge(picture)).first;
    return known->second;
}

PictureChecker::Verdict PictureChecker::Judge(const std::string& picture) const {
    const std::string path = contentDir_ + "/" + picture;
    std::error_code ec;
    // With the error_code overload a failed lookup yields false instead of throwing, so an
    // unreadable path counts as Missing.
    if (!std::filesystem::is_regular_file(path, ec)) return Verdict::Missing;
    if (!engine::PictureFile::LooksLikePicture(path)) return Verdict::NotAPicture;
    // The ink test comes last, so it runs only on a file that already begins as a picture.
    if (depth_ == Depth::Ink && !engine::PictureFile::HasInk(path)) return Verdict::NoInk;
    return Verdict::Fine;
}

std::string PictureChecker::Fault(Verdict verdict, const std::string& picture) {
    switch (verdict) {
        case Verdict::Missing: return "no picture " + picture;
        case Verdict::NotAPicture: return "picture " + picture + " is not an SVG or PNG file";
        case Verdict::NoInk: return "picture " + picture + " draws nothing";
        case Verdict::Fine: break;
    }
    return {};
}
