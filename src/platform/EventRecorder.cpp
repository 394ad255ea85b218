// The flight recorder's file: stamping, buffering and writing the lines, and the half-second sampling grid.
#include "platform/EventRecorder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace lv {

namespace {

// The end of a run is where a bug report usually starts, and what the game saves is what a kill test checks the
// store against: their lines reach the disk at once.
bool flushesAtOnce(std::string_view event) {
    return event == "run_stop" || event == "save";
}

bool isStamp(std::string_view key) {
    return key == "t" || key == "frame" || key == "event";
}

}  // namespace

void SampleSource::release() {
    if (recorder_) recorder_->stopSamples(id_);
    recorder_ = nullptr;
}

EventRecorder::~EventRecorder() {
    flush();
}

bool EventRecorder::start(const std::filesystem::path& file, std::string& error) {
    flush();
    file_.reset();
    path_ = file;
    problem_.clear();
    file_.reset(std::fopen(file.c_str(), "w"));
    if (!file_) {
        error = "cannot write the flight record to " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    // Someone reads a pipe, a terminal or a web page's console as it happens: each line goes out at once.
    struct stat status {};
    live_ = ::fstat(::fileno(file_.get()), &status) == 0 && !S_ISREG(status.st_mode);
    return true;
}

void EventRecorder::record(std::string_view event) {
    if (counting_) count(event);
    if (!file_) return;
    writeLine(event, nullptr);
}

void EventRecorder::record(std::string_view event, const nlohmann::json& fields) {
    if (counting_) count(event);
    if (!file_) return;
    writeLine(event, &fields);
}

void EventRecorder::count(std::string_view event) {
    if (auto it = counts_.find(event); it != counts_.end())
        ++it->second;
    else
        counts_.emplace(std::string(event), 1);
}

void EventRecorder::writeLine(std::string_view event, const nlohmann::json* fields) {
    // Ordered, so every line reads t, frame, event first and then the fields as the game gave them.
    nlohmann::ordered_json line;
    // Microseconds: enough to tell frames apart at any rate, without the float noise of summed frame times.
    line["t"] = std::round(seconds_ * 1e6) / 1e6;
    line["frame"] = frame_;
    line["event"] = std::string(event);
    if (fields && fields->is_object())
        for (const auto& [key, value] : fields->items())
            if (!isStamp(key)) line[key] = value;
    // Text the game did not write (a path in a store message) may not be UTF-8: it is replaced, never thrown on.
    buffer_ += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    buffer_ += '\n';
    if (live_ || flushesAtOnce(event) || buffer_.size() >= kBufferBytes) flush();
}

void EventRecorder::flush() {
    if (!file_) return;
    if (!buffer_.empty()) {
        errno = 0;
        const std::size_t size = buffer_.size();
        const std::size_t written = std::fwrite(buffer_.data(), 1, size, file_.get());
        buffer_.clear();
        if (written != size) {
            writeFailed(errno);
            return;
        }
    }
    if (std::fflush(file_.get()) != 0 || std::ferror(file_.get())) writeFailed(errno);
}

void EventRecorder::writeFailed(int error) {
    // Reported once; the game plays on without its record rather than failing over it.
    problem_ = "cannot write the flight record to " + path_.string() + ": " + std::strerror(error != 0 ? error : EIO) +
               "; recording stops";
    std::fprintf(stderr, "lumivax: %s\n", problem_.c_str());
    file_.reset();
    std::string().swap(buffer_);
}

SampleSource EventRecorder::provideSamples(std::function<nlohmann::json()> provider) {
    sampler_ = std::move(provider);
    samplerId_ = nextSamplerId_++;
    return SampleSource(this, samplerId_);
}

void EventRecorder::stopSamples(std::uint64_t id) {
    if (id != samplerId_) return;  // a newer provider replaced it
    sampler_ = nullptr;
    samplerId_ = 0;
}

void EventRecorder::takeSample() {
    // A frame longer than the interval takes one sample, and the grid resumes after it: multiples it skipped
    // are not made up.
    nextSample_ = static_cast<std::uint64_t>(std::floor((seconds_ + kSlackSeconds) / kSampleInterval)) + 1;
    if (!sampler_) return;
    if (counting_) count("sample");
    if (!file_) return;
    const nlohmann::json fields = sampler_();
    writeLine("sample", &fields);
}

}  // namespace lv
