#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/PictureChecker.h"
#include "content/StoryCheckRecord.h"
#include "content/StoryRequirements.h"
#include "engine/FlowchartData.h"

// Reads the story files of content/story/ and holds each to what its screen
// needs and offers (StoryRequirements): the format through the engine's
// FlowchartReader, then the blocks the screen executes, the operations it
// offers with their arguments, the music names, that every text fits its box
// and that every picture is there (and draws, when the checker looks that deep). Each fault is one line naming the file, the
// block and the line.
class StoryLoader {
public:
    struct Result {
        std::shared_ptr<const engine::FlowchartData> data;   // set only when there is no fault
        std::vector<std::string> faults;
    };

    // Whether each line, speaker and answer is measured against its text box (the content check's), or
    // taken as it is (a start's: the shipped files passed the check, and measuring is most of reading them).
    enum class Texts { Measured, Unmeasured };
    // Reads one story file's text without touching the disk (pictures are not looked at): also the
    // entry point for fuzzing the story reader.
    static Result ReadText(std::string_view fileName, std::string_view text, Texts texts = Texts::Measured);
    // Every portrait and backdrop inside the content folder that the file names, in file order.
    static std::vector<StoryCheckRecord::Picture> NamedPictures(const engine::FlowchartData& data);
    // Checks each named picture through `pictures`.
    static void CheckPictures(const std::vector<StoryCheckRecord::Picture>& named, PictureChecker& pictures,
                              std::vector<std::string>& faults);
    static void CheckPictures(const engine::FlowchartData& data, PictureChecker& pictures,
                              std::vector<std::string>& faults) {
        CheckPictures(NamedPictures(data), pictures, faults);
    }
    // The rows a text takes in a box `columns` full-width characters wide, by the game's line breaker.
    static std::size_t Rows(std::string_view text, int columns);
    // A line's text with each name placeholder standing for the widest name: 12 characters that do not
    // break between them (a Latin name), so a line that passes fits whatever name the player gave.
    static std::string WithLongestName(std::string_view text);

private:
    static void CheckStep(const engine::FlowchartData& data, const engine::FlowchartBlock& block,
                          const engine::FlowchartStep& step, const StoryRequirements::File& needs, Texts texts,
                          std::vector<std::string>& faults);
    static void CheckCall(const engine::FlowchartData& data, const engine::FlowchartStep& step,
                          const StoryRequirements::File& needs, const std::string& at, std::vector<std::string>& faults);
};
