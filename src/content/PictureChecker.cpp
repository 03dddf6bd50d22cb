#include "content/PictureChecker.h"

#include <optional>

#include "engine/PictureFile.h"

PictureChecker::Verdict PictureChecker::Check(const std::string& picture) {
    auto known = seen_.find(picture);
    if (known == seen_.end()) known = seen_.emplace(picture, Judge(picture)).first;
    return known->second;
}

PictureChecker::Verdict PictureChecker::Judge(const std::string& picture) {
    const std::string path = contentDir_ + "/" + picture;
    if (depth_ == Depth::Ink || !lookedBefore_) return Read(path, picture);
    // Seen before reading: a file that changes while it is read is read again by the next start.
    const std::optional<PictureLookRecord::Seen> now = PictureLookRecord::Stat(path);
    const auto before = lookedBefore_->find(picture);
    const Verdict verdict = now && before != lookedBefore_->end() && before->second == *now ? Verdict::Fine
                                                                                               : Read(path, picture);
    if (verdict == Verdict::Fine && now) looked_[picture] = *now;
    return verdict;
}

PictureChecker::Verdict PictureChecker::Read(const std::string& path, const std::string& picture) const {
    using Status = engine::RegularFile::ReadResult::Status;
    const engine::RegularFile::ReadResult read = engine::PictureFile::Read(path);
    switch (read.status) {
        case Status::Missing: return Verdict::Missing;
        case Status::NotAFile: return Verdict::NotAFile;
        case Status::TooLarge: return Verdict::TooLarge;
        case Status::Failed: return Verdict::Unreadable;
        case Status::Ok: break;
    }
    const bool svg = engine::PictureFile::IsSvg(picture);
    if (!engine::PictureFile::LooksLikePicture(read.text, svg)) return Verdict::NotAPicture;
    if (depth_ == Depth::Ink && !engine::PictureFile::HasInk(read.text, svg)) return Verdict::NoInk;
    return Verdict::Fine;
}

std::string PictureChecker::Fault(Verdict verdict, const std::string& picture) {
    switch (verdict) {
        case Verdict::Missing: return "no picture " + picture;
        case Verdict::NotAFile: return "picture " + picture + " is not a regular file";
        case Verdict::TooLarge:
            return "picture " + picture + " is larger than " + std::to_string(engine::PictureFile::kMaxBytes) + " bytes";
        case Verdict::Unreadable: return "picture " + picture + " cannot be read";
        case Verdict::NotAPicture: return "picture " + picture + " is not an SVG or PNG file";
        case Verdict::NoInk: return "picture " + picture + " draws nothing";
        case Verdict::Fine: break;
    }
    return {};
}
