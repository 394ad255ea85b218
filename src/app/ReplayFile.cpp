// The replay file: a header (magic, format, length, checksum) and a payload of little-endian fields, with the
// frames run-length coded (most frames repeat the last one's time, screen and input).
#include "app/ReplayFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace lv {

namespace {

// A value's bits as another type of the same size (std::bit_cast, which the browser build's library lacks).
template <class To, class From>
To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    // Copying the bytes is the defined way to see them as another type; reading through a cast
    // pointer would break the aliasing rules.
    std::memcpy(&to, &from, sizeof to);
    return to;
}

constexpr char kMagic[8] = {'L', 'V', 'R', 'E', 'P', 'L', 'A', 'Y'};
// 24 bytes: 8 of magic, 4 of format, 4 of payload length and 8 of checksum. The magic is a plain
// array of characters with no terminating zero, so sizeof counts just the letters.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4 + 4 + 8;
// The Reader holds each count to its limit before anything is allocated for it, so a wrong count
// cannot ask for a huge block of memory. The Writer does not apply these limits: a run has to stay
// within them for its file to read back.
constexpr std::size_t kMaxText = 256;
constexpr std::size_t kMaxStoreKeys = 4096;
constexpr std::size_t kMaxTouches = 16;
constexpr std::size_t kMaxControls = 256;

// FNV-1a: catches a damaged or cut file; it is not a seal against someone who means to forge one.
std::uint64_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        // The product is meant to wrap at 64 bits, which unsigned arithmetic guarantees.
        h *= 0x100000001b3ull;
    }
    return h;
}

// Appends fields with no names or tags between them. The order of the calls is the format, so each
// write here needs its matching read in Reader, in the same place.
class Writer {
public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    // Lowest byte first by shifting, whatever the machine's own byte order: fixed(0x0102, 4)
    // appends 02 01 00 00.
    void fixed(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Seven bits to a byte, lowest first, with the top bit set on all but the last. 300 becomes AC
    // 02: its low seven bits are 2C, marked with 80, and 300 >> 7 leaves 2. Values under 128 take
    // one byte.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. Cast straight to unsigned, -1 would take ten bytes.
    void signedVarint(std::int64_t v) { varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    // The exact bits are kept, not a rounded text form, so a replay computes with the very values
    // the run had.
    void f32(float v) { fixed(bitCast<std::uint32_t>(v), 4); }
    void f64(double v) { fixed(bitCast<std::uint64_t>(v), 8); }
    void text(const std::string& s) {
        varint(s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void vec(Vec2 v) {
        f32(v.x);
        f32(v.y);
    }
};

// Reads with every length checked: a field past the end or past its limit marks the whole payload bad.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == size_; }
    // Failure sticks: from then on every read yields zeros and moves no further. Callers can thus
    // read a run of fields and test ok() once, before they use the result.
    void fail() { ok_ = false; }

    std::uint8_t u8() {
        if (!need(1)) return 0;
        return data_[at_++];
    }
    std::uint64_t fixed(int size) {
        if (!need(static_cast<std::size_t>(size))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(data_[at_++]) << (8 * i);
        return v;
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Shifts 0 to 63 allow ten bytes, as many as a 64-bit value needs. A tenth byte that still
        // announces another falls out of the loop and fails.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = u8();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        ok_ = false;
        return 0;
    }
    std::int64_t signedVarint() {
        const std::uint64_t v = varint();
        // Undoes the Writer's folding: 3 gives 1 ^ -1, which is -2.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::int32_t i32() {
        const std::int64_t v = signedVarint();
        // The range is tested on the wide value, since the cast below would quietly turn a number
        // too large into some other one.
        if (v < INT32_MIN || v > INT32_MAX) ok_ = false;
        return static_cast<std::int32_t>(v);
    }
    std::size_t count(std::size_t limit) {
        const std::uint64_t v = varint();
        // Zero is returned with the failure so that a caller sizing a container by it allocates
        // nothing.
        if (v > limit) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::size_t>(v);
    }
    float f32() { return bitCast<float>(static_cast<std::uint32_t>(fixed(4))); }
    double f64() { return bitCast<double>(fixed(8)); }
    std::string text() {
        const std::size_t n = count(kMaxText);
        // The bytes must be there before the string is built from the raw pointer.
        if (!need(n)) return {};
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }
    Vec2 vec() {
        // x is read in a statement of its own to keep the order Writer::vec wrote.
        const float x = f32();
        return {x, f32()};
    }

private:
    bool need(std::size_t n) {
        // at_ stays at or below size_, so the subtraction cannot wrap, whereas at_ + n could with
        // a large n.
        if (!ok_ || size_ - at_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void writeControls(Writer& w, const std::vector<ControlEvent>& controls) {
    w.varint(controls.size());
    for (const ControlEvent& e : controls) {
        w.u8(static_cast<std::uint8_t>(e.kind));
        w.u8(e.code);
        // Only stick events carry a position. readControls makes the same test, and the two must
        // change together or every field after them is read from the wrong place.
        if (e.kind == ControlEvent::Kind::PadStick) w.vec(e.stick);
    }
}

std::vector<ControlEvent> readControls(Reader& r) {
    std::vector<ControlEvent> controls(r.count(kMaxControls));
    for (ControlEvent& e : controls) {
        const std::uint8_t kind = r.u8();
        // PadRemoved is the highest kind accepted, so a kind added with a higher number is refused
        // until this bound moves too.
        if (kind > static_cast<std::uint8_t>(ControlEvent::Kind::PadRemoved)) r.fail();
        e.kind = static_cast<ControlEvent::Kind>(kind);
        e.code = r.u8();
        if (e.kind == ControlEvent::Kind::PadStick) e.stick = r.vec();
    }
    return controls;
}

// The one place a frame's input is written and read: every field of FrameInput is here, so what the recorder
// keeps is everything the scene was handed.
void writeInput(Writer& w, const FrameInput& input) {
    w.varint(input.touches.size());
    for (const Touch& t : input.touches) {
        w.signedVarint(t.id);
        w.vec(t.position);
    }
    w.vec(input.pointer.position);
    // Five yes-or-no values in one byte: a pointer held and steered, with nothing else set, is 1 +
    // 8 = 9.
    w.u8(static_cast<std::uint8_t>((input.pointer.held ? 1 : 0) | (input.pointer.pressedThisFrame ? 2 : 0) |
                                   (input.pointer.releasedThisFrame ? 4 : 0) | (input.pointer.steered ? 8 : 0) |
                                   (input.controlsCovered ? 16 : 0)));
    writeControls(w, input.controls);
}

FrameInput readInput(Reader& r) {
    FrameInput input;
    input.touches.resize(r.count(kMaxTouches));
    for (Touch& t : input.touches) {
        t.id = static_cast<int>(r.i32());
        t.position = r.vec();
    }
    input.pointer.position = r.vec();
    const std::uint8_t flags = r.u8();
    input.pointer.held = flags & 1;
    input.pointer.pressedThisFrame = flags & 2;
    input.pointer.releasedThisFrame = flags & 4;
    input.pointer.steered = flags & 8;
    input.controlsCovered = flags & 16;
    // Bits above the five in use mean the byte was not written by writeInput. A sixth flag needs
    // this mask widened.
    if (flags & ~31) r.fail();
    input.controls = readControls(r);
    return input;
}

// Decides whether a frame's input can be left out of the file. A field added to FrameInput has to
// be compared here as well, or a frame where only that field changed is stored as a repeat and the
// change is lost. Touches are compared in order, so the same fingers listed differently count as a
// change.
bool sameInput(const FrameInput& a, const FrameInput& b) {
    if (a.touches.size() != b.touches.size()) return false;
    for (std::size_t i = 0; i < a.touches.size(); ++i)
        if (a.touches[i].id != b.touches[i].id || a.touches[i].position != b.touches[i].position) return false;
    // The keys and the pad too: a frame of key events is never a repeat of the frame before.
    return a.pointer.position == b.pointer.position && a.pointer.held == b.pointer.held &&
           a.pointer.pressedThisFrame == b.pointer.pressedThisFrame &&
           a.pointer.releasedThisFrame == b.pointer.releasedThisFrame && a.pointer.steered == b.pointer.steered &&
           a.controlsCovered == b.controlsCovered && a.controls == b.controls;
}

// The bits say which parts follow the flag byte. Zero, with no part changed, is free to mark a run
// of repeats, and a count follows it instead.
enum FrameFlags : std::uint8_t { kRepeat = 0, kTime = 1, kScreen = 2, kInput = 4 };

// Writes the number of frames, then each change and each run of repeats. Five frames, of which the
// second to fourth equal the first and the fifth has a new screen, give: 5, flags 7 with all three
// parts, flags 0 with count 3, flags 2 with the screen.
void writeFrames(Writer& w, const std::vector<ReplayFrame>& frames) {
    w.varint(frames.size());
    ReplayFrame last;
    std::size_t repeats = 0;
    auto flushRepeats = [&] {
        if (repeats == 0) return;
        w.u8(kRepeat);
        w.varint(repeats);
        repeats = 0;
    };
    // The first frame is written whole even if it equals a default ReplayFrame; readFrames insists
    // on it.
    bool first = true;
    for (const ReplayFrame& f : frames) {
        std::uint8_t flags = 0;
        // Compared by bits, not by value: 0.0 and -0.0 count as different, and a NaN equals its
        // own copy.
        if (first || bitCast<std::uint32_t>(f.dt) != bitCast<std::uint32_t>(last.dt)) flags |= kTime;
        if (first || f.screen != last.screen) flags |= kScreen;
        if (first || !sameInput(f.input, last.input)) flags |= kInput;
        first = false;
        last = f;
        if (flags == 0) {
            ++repeats;
            continue;
        }
        // The waiting repeats belong before this frame, so they go out first.
        flushRepeats();
        w.u8(flags);
        if (flags & kTime) w.f32(f.dt);
        if (flags & kScreen) w.vec(f.screen);
        if (flags & kInput) writeInput(w, f.input);
    }
    // A run that ends in repeats has no later change to push them out.
    flushRepeats();
}

void readFrames(Reader& r, std::vector<ReplayFrame>& frames) {
    const std::size_t n = r.count(kMaxReplayFrames);
    frames.clear();
    frames.reserve(n);
    // Carries the parts a frame leaves out: each record overwrites only what its flags name, then
    // the whole is copied into the list.
    ReplayFrame last;
    while (r.ok() && frames.size() < n) {
        const std::uint8_t flags = r.u8();
        if (flags == kRepeat) {
            // Limited to the frames still missing, so a repeat cannot take the list past the count
            // given at the start.
            const std::size_t repeats = r.count(n - frames.size());
            if (frames.empty()) return r.fail();  // a repeat of nothing
            frames.insert(frames.end(), repeats, last);
            continue;
        }
        // Refuses unknown bits, and a first frame without all three parts, since there would be
        // nothing earlier to take the missing ones from.
        if (flags & ~(kTime | kScreen | kInput) || (frames.empty() && flags != (kTime | kScreen | kInput))) {
            return r.fail();
        }
        if (flags & kTime) last.dt = r.f32();
        if (flags & kScreen) last.screen = r.vec();
        if (flags & kInput) last.input = readInput(r);
        frames.push_back(last);
    }
}

// Full width rather than varints: these words can use all 64 bits, which a varint would stretch to
// as many as ten bytes.
void writeState(Writer& w, const Random::State& s) {
    w.fixed(s[0], 8);
    w.fixed(s[1], 8);
}

Random::State readState(Reader& r) {
    const std::uint64_t a = r.fixed(8);
    return {a, r.fixed(8)};
}

}  // namespace

// Settled when the program is built. A desktop name tells the processor only, so builds for two
// systems on the same processor share it.
std::string replayPlatform() {
#if defined(__EMSCRIPTEN__)
    return "web-wasm32";
#elif defined(__x86_64__)
    return "desktop-x86_64";
#elif defined(__aarch64__)
    return "desktop-arm64";
#else
    return "desktop-other";
#endif
}

// The payload is built in a Writer of its own because the header in front of it holds its length
// and checksum. The fields must be in the order decodeReplay reads them; adding, removing or
// moving one calls for a new kFormat, as nothing in the payload itself would show the difference.
std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
    Writer p;
    p.text(replay.gameVersion);
    p.text(replay.platform);
    p.signedVarint(replay.startedAt);
    p.signedVarint(replay.game);
    p.signedVarint(replay.dailyDay);
    p.signedVarint(replay.badScore);
    p.varint(replay.carried);
    writeState(p, replay.random);
    writeState(p, replay.fxRandom);
    p.f64(replay.realtime);
    p.f32(replay.timeScale);
    p.vec(replay.screen);
    writeControls(p, replay.heldControls);
    p.varint(replay.store.size());
    for (const auto& [key, value] : replay.store) {
        p.text(key);
        p.signedVarint(value);
    }
    p.signedVarint(replay.score);
    p.signedVarint(replay.stops);
    writeFrames(p, replay.frames);
    p.varint(replay.adEvents.size());
    for (const ReplayAdEvent& e : replay.adEvents) {
        p.varint(e.frame);
        p.u8(static_cast<std::uint8_t>(e.kind));
        p.text(e.text);
        p.f64(e.amount);
    }
    p.varint(replay.adAnswers.size());
    for (const ReplayAdAnswer& a : replay.adAnswers) {
        p.varint(a.frame);
        p.varint(a.call);
        p.u8(static_cast<std::uint8_t>(a.query));
        p.u8(a.loaded ? 1 : 0);
    }
    p.varint(replay.outsideStops.size());
    for (const std::uint32_t frame : replay.outsideStops) p.varint(frame);

    Writer file;
    file.bytes.assign(kMagic, kMagic + sizeof kMagic);
    file.fixed(Replay::kFormat, 4);
    // The length and checksum cover the payload alone, not the header.
    file.fixed(p.bytes.size(), 4);
    file.fixed(checksum(p.bytes.data(), p.bytes.size()), 8);
    file.bytes.insert(file.bytes.end(), p.bytes.begin(), p.bytes.end());
    return file.bytes;
}

// Fills a local Replay and moves it to out at the very end, so on failure out is untouched and
// only error is set.
bool decodeReplay(const std::vector<std::uint8_t>& bytes, Replay& out, std::string& error) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a Lumivax replay";
        return false;
    }
    // The size was tested above, so these 16 bytes after the magic are there to read and the
    // header's Reader cannot fail.
    Reader header(bytes.data() + sizeof kMagic, kHeaderBytes - sizeof kMagic);
    const auto format = static_cast<std::uint32_t>(header.fixed(4));
    const auto length = static_cast<std::size_t>(header.fixed(4));
    const std::uint64_t sum = header.fixed(8);
    // Tested before the checksum, so that a file of another format is reported as such and not as
    // damaged.
    if (format != Replay::kFormat) {
        error = "a replay of format " + std::to_string(format) + ", which this version (format " +
                std::to_string(Replay::kFormat) + ") cannot read";
        return false;
    }
    // The length must match exactly, and it is tested first: the checksum then runs over just the
    // bytes that are there.
    if (length != bytes.size() - kHeaderBytes || checksum(bytes.data() + kHeaderBytes, length) != sum) {
        error = "the replay is damaged (its checksum does not match)";
        return false;
    }
    Reader r(bytes.data() + kHeaderBytes, length);
    Replay rp;
    rp.gameVersion = r.text();
    rp.platform = r.text();
    rp.startedAt = r.signedVarint();
    rp.game = r.i32();
    rp.dailyDay = r.i32();
    rp.badScore = r.i32();
    // The limit serves as a range check here: a value that does not fit 32 bits fails instead of
    // losing its top bits.
    rp.carried = static_cast<std::uint32_t>(r.count(UINT32_MAX));
    rp.random = readState(r);
    rp.fxRandom = readState(r);
    rp.realtime = r.f64();
    rp.timeScale = r.f32();
    rp.screen = r.vec();
    rp.heldControls = readControls(r);
    const std::size_t keys = r.count(kMaxStoreKeys);
    for (std::size_t i = 0; i < keys && r.ok(); ++i) {
        // The key is read in its own statement because an assignment evaluates its right side
        // first: with r.text() inside the brackets, the value would be read before the key. If a
        // key comes twice, the later value stays.
        std::string key = r.text();
        rp.store[std::move(key)] = r.i32();
    }
    rp.score = r.i32();
    rp.stops = r.i32();
    readFrames(r, rp.frames);
    rp.adEvents.resize(r.count(kMaxReplayFrames));
    for (ReplayAdEvent& e : rp.adEvents) {
        e.frame = static_cast<std::uint32_t>(r.count(kMaxReplayFrames));
        const std::uint8_t kind = r.u8();
        if (kind > static_cast<std::uint8_t>(ReplayAdEvent::Kind::InterstitialClosed)) r.fail();
        e.kind = static_cast<ReplayAdEvent::Kind>(kind);
        e.text = r.text();
        e.amount = r.f64();
        // Leaves at the first bad entry instead of walking the rest of a possibly very long list.
        if (!r.ok()) break;
    }
    rp.adAnswers.resize(r.count(kMaxReplayFrames));
    for (ReplayAdAnswer& a : rp.adAnswers) {
        a.frame = static_cast<std::uint32_t>(r.count(kMaxReplayFrames));
        a.call = static_cast<std::uint32_t>(r.count(UINT32_MAX));
        const std::uint8_t query = r.u8();
        const std::uint8_t loaded = r.u8();
        // The query later picks one of two slots in ReplayAdNetwork, so nothing but 0 or 1 may
        // pass.
        if (query > 1 || loaded > 1) r.fail();
        a.query = static_cast<ReplayAdAnswer::Query>(query);
        a.loaded = loaded == 1;
        if (!r.ok()) break;
    }
    rp.outsideStops.resize(r.count(kMaxReplayFrames));
    for (std::uint32_t& frame : rp.outsideStops) frame = static_cast<std::uint32_t>(r.count(kMaxReplayFrames));
    // A checksum that matches over fields that do not fit is a file written by something else.
    if (!r.ok() || !r.atEnd() || rp.stops < 1) {
        // Reached when a field failed, when bytes are left over after the last one, or when the
        // run has fewer than one stop.
        error = "the replay's contents do not fit its format (written by something other than the game)";
        return false;
    }
    out = std::move(rp);
    return true;
}

bool readReplayFile(const std::filesystem::path& path, Replay& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read the replay " + path.string() + ": " + (ec ? ec.message() : "not a file");
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before the buffer is allocated, so a huge file given by mistake is
    // turned away without being loaded.
    if (ec || size > kMaxReplayBytes + kHeaderBytes) {
        error = "cannot read the replay " + path.string() + ": " + (ec ? ec.message() : "larger than any replay");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Reading fewer bytes than the size promised counts as a failure. An empty file gets through
    // here and is refused by decodeReplay for lacking a header.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read the replay " + path.string();
        return false;
    }
    if (!decodeReplay(bytes, out, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

// Writes a neighbouring .part file and renames it over the target once it is complete, so a failed
// write leaves any earlier replay at path as it was. The same directory keeps the rename within
// one file system.
bool writeReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& error) {
    const std::vector<std::uint8_t> bytes = encodeReplay(replay);
    if (bytes.size() > kMaxReplayBytes) {
        error = "the run is too long to keep as a replay";
        return false;
    }
    std::filesystem::path part = path;
    part += ".part";
    {
        // The block closes the stream before the rename below; some systems refuse to rename a
        // file that is open.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test, because an error such as a full disk may show only when the
        // buffered bytes are handed over.
        out.flush();
        if (!out) {
            error = "cannot write " + part.string();
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        // ec is reused here, so the message had to be built from it first.
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace lv
