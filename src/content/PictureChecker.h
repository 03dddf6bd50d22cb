#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "content/PictureLookRecord.h"

// The content load's look at the pictures the content names, each file looked at once however
// many entries name it. A start only looks that a picture is there and begins as an SVG or PNG
// file, since drawing every picture to see its ink would cost more than the rest of the start (the
// painter reports a picture that fails when it first draws it); the content check, and so CI, also
// draws each one small to see that it has ink. Either way a picture is read as a regular file of a
// bounded size, never a FIFO or a device. A start may hand it the pictures an earlier start looked at
// (PictureLookRecord): one whose file is still as it was then is fine without being read. It owns the
// verdicts met so far and what it saw of the files it found fine.
class PictureChecker {
public:
    enum class Depth { Look, Ink };
    enum class Verdict { Fine, Missing, NotAFile, TooLarge, Unreadable, NotAPicture, NoInk };

    // `lookedBefore`: the record of an earlier start's looks, when this one keeps a record (else nothing is stat'ed).
    PictureChecker(std::string contentDir, Depth depth,
                   std::optional<PictureLookRecord::Entries> lookedBefore = std::nullopt)
        : contentDir_(std::move(contentDir)), depth_(depth), lookedBefore_(std::move(lookedBefore)) {}

    // The verdict on `picture`, named relative to the content folder.
    Verdict Check(const std::string& picture);
    // A fault's end for a verdict that is not Fine: "no picture …", "picture … draws nothing".
    static std::string Fault(Verdict verdict, const std::string& picture);
    // The pictures a look found fine, with what their files were: a record for the next start.
    const PictureLookRecord::Entries& Looked() const { return looked_; }

private:
    Verdict Judge(const std::string& picture);
    Verdict Read(const std::string& path, const std::string& picture) const;

    std::string contentDir_;
    Depth depth_;
    std::map<std::string, Verdict> seen_;
    std::optional<PictureLookRecord::Entries> lookedBefore_;
    PictureLookRecord::Entries looked_;
};
