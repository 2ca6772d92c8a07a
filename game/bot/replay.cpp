/*
 * Turns a replay into one checksummed byte string and back, and digests the level data a run
 * depends on. Encode appends fields through Writer, and Decode takes them back through Reader in
 * the same order, so a field added, dropped or moved in one must change in the other, together
 * with the format version. Decode checks the magic, then the version, then the checksum, and only
 * then parses the fields. Save and Load add the disk around these two, and failures to read, write
 * or decode come out as ReplayError. The same hash serves the checksum and the data digest.
 */
#include "game/bot/replay.hpp"

#include "platform/core/regular_file.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sw::game {
namespace {

constexpr char kMagic[4] = {'S', 'W', 'R', 'P'};
// Which fields of a step's controls differ from the step before; the handbrake's value
// rides in the mask itself.
constexpr std::uint8_t kThrottle = 1, kBrake = 2, kSteer = 4, kHandbrake = 8, kKnownBits = 15;

// Hashes the first `count` bytes, which lets Decode leave the stored checksum out of the sum. Both
// constants are part of the file format: with either one changed, the checksums in existing files
// no longer match.
std::uint64_t Fnv(const std::string& bytes, std::size_t count) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < count; ++i) {
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended where
        // char is signed, which would change the hash from one platform to another.
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// Grows the encoded bytes field by field. It writes no tags or padding, so only the order of the
// calls says what a byte means.
class Writer {
  public:
    void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) { Raw(v); }
    void U32(std::uint32_t v) { Raw(v); }
    void I32(std::int32_t v) { Raw(v); }
    void I64(std::int64_t v) { Raw(v); }
    void U64(std::uint64_t v) { Raw(v); }
    // Floats travel as their bit pattern, so negative zero and NaN payloads survive, as decimal
    // text might not allow.
    void F32(float v) { Raw(std::bit_cast<std::uint32_t>(v)); }
    void F64(double v) { Raw(std::bit_cast<std::uint64_t>(v)); }
    // The length goes first, so text may hold any byte, zeros included. Empty text is just four
    // zero bytes.
    void Text(const std::string& s) {
        U32(static_cast<std::uint32_t>(s.size()));
        out_ += s;
    }
    std::string& bytes() { return out_; }

  private:
    // Little-endian whatever the machine, so a file reads the same everywhere.
    template <class T>
    void Raw(T v) {
        // The lowest byte goes first: a U16 of 0x0102 is written as 02, then 01.
        for (std::size_t i = 0; i < sizeof(T); ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::string out_;
};

// Reads the fields back with a bounds check before each access. It keeps a reference to the bytes,
// so they must outlive it, and `end` must not exceed their size. The `field` names serve only the
// error messages.
class Reader {
  public:
    Reader(const std::string& bytes, std::size_t end, std::string where)
        : bytes_(bytes), end_(end), where_(std::move(where)) {}
    std::uint8_t U8(const char* field) {
        Need(1, field);
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint16_t U16(const char* field) { return Raw<std::uint16_t>(field); }
    std::uint32_t U32(const char* field) { return Raw<std::uint32_t>(field); }
    std::int32_t I32(const char* field) {
        return static_cast<std::int32_t>(Raw<std::uint32_t>(field));
    }
    std::int64_t I64(const char* field) {
        return static_cast<std::int64_t>(Raw<std::uint64_t>(field));
    }
    float F32(const char* field) { return std::bit_cast<float>(Raw<std::uint32_t>(field)); }
    double F64(const char* field) { return std::bit_cast<double>(Raw<std::uint64_t>(field)); }
    std::string Text(const char* field) {
        const std::uint32_t size = U32(field);
        // The check comes before substr, which would otherwise quietly return a shorter string at
        // the end of the data.
        Need(size, field);
        std::string s = bytes_.substr(at_, size);
        at_ += size;
        return s;
    }
    /// A count of items of at least `itemBytes` each: refused when the file cannot hold
    /// them, so a damaged count cannot ask for gigabytes.
    std::uint32_t Count(const char* field, std::size_t itemBytes) {
        const std::uint32_t n = U32(field);
        // The product is taken in 64 bits, so a large count cannot wrap round to a small size and
        // pass.
        if (static_cast<std::uint64_t>(n) * itemBytes > end_ - at_) Fail(field, std::to_string(n));
        return n;
    }
    [[noreturn]] void Fail(const char* field, const std::string& value) const {
        throw ReplayError(where_ + ": " + field + ": " + value);
    }
    std::size_t at() const { return at_; }

  private:
    void Need(std::size_t count, const char* field) const {
        // at_ never passes end_, so the subtraction cannot wrap; writing it as at_ + count > end_
        // could overflow.
        if (count > end_ - at_) Fail(field, "the file ends early");
    }
    template <class T>
    T Raw(const char* field) {
        Need(sizeof(T), field);
        T v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(bytes_[at_ + i]))
                                << (8 * i));
        at_ += sizeof(T);
        return v;
    }
    const std::string& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
    std::string where_;
};

}  // namespace

std::string Replay::Encode() const {
    Writer w;
    for (char c : kMagic) w.U8(static_cast<std::uint8_t>(c));
    w.U16(kFormatVersion);
    w.Text(build);
    w.Text(data);
    w.I32(level);
    w.I32(vehicle);
    w.U8(autopilot ? 1 : 0);
    w.F64(frameSeconds);
    w.I64(startMillis);
    w.U32(static_cast<std::uint32_t>(prefs.size()));
    for (const auto& [key, value] : prefs) {
        w.Text(key);
        // The variant's index is the type tag. Decode takes 0 as int, 1 as float and 2 as text, so
        // the order of PrefValue's alternatives is part of the file format.
        w.U8(static_cast<std::uint8_t>(value.index()));
        if (const auto* i = std::get_if<std::int32_t>(&value)) w.I32(*i);
        if (const auto* f = std::get_if<float>(&value)) w.F32(*f);
        if (const auto* s = std::get_if<std::string>(&value)) w.Text(*s);
    }
    w.U32(static_cast<std::uint32_t>(steps.size()));
    // The first step is compared with default controls, and Decode starts from the same defaults.
    // Other defaults in VehicleControls would change what existing files decode to.
    VehicleControls last;
    for (const VehicleControls& c : steps) {
        // Bits, not values, decide "changed": a replay must give back the exact floats.
        const auto same = [](float a, float b) {
            return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
        };
        // Example: a step that changes throttle and steer has mask 1 + 4 = 5 and takes nine bytes;
        // one that only holds the handbrake has mask 8 and takes one byte.
        std::uint8_t mask = c.handbrake ? kHandbrake : 0;
        if (!same(c.throttle, last.throttle)) mask |= kThrottle;
        if (!same(c.brake, last.brake)) mask |= kBrake;
        if (!same(c.steer, last.steer)) mask |= kSteer;
        w.U8(mask);
        if (mask & kThrottle) w.F32(c.throttle);
        if (mask & kBrake) w.F32(c.brake);
        if (mask & kSteer) w.F32(c.steer);
        last = c;
    }
    w.U32(static_cast<std::uint32_t>(presses.size()));
    for (const Press& p : presses) {
        w.U32(p.frame);
        w.Text(p.path);
    }
    w.Text(result);
    w.Text(hash);
    std::string& bytes = w.bytes();
    // The hash is computed before U64 appends to the same buffer, so it covers everything but
    // itself.
    w.U64(Fnv(bytes, bytes.size()));
    return bytes;
}

Replay Replay::Decode(const std::string& bytes, const std::string& where) {
    // The least size is 4 bytes of magic, 2 of version and 8 of checksum. Testing it first keeps
    // memcmp within the data and the subtraction below from wrapping.
    if (bytes.size() < sizeof kMagic + 2 + 8 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        throw ReplayError(where + ": not a Stuntway replay");
    const std::size_t body = bytes.size() - 8;
    Reader r(bytes, bytes.size(), where);
    for (std::size_t i = 0; i < sizeof kMagic; ++i) r.U8("magic");
    const std::uint16_t version = r.U16("format version");
    // Checked ahead of the checksum, so a file of another version is reported as such, whatever
    // its layout after this point.
    if (version != kFormatVersion) {
        r.Fail("format version", std::to_string(version) + " (this build reads " +
                                     std::to_string(kFormatVersion) + ")");
    }
    {
        // The checksum sits after everything else.
        Reader tail(bytes, bytes.size(), where);
        for (std::size_t i = 0; i < body; ++i) tail.U8("checksum");
        std::uint64_t stored = 0;
        for (int i = 0; i < 8; ++i)
            stored |= static_cast<std::uint64_t>(tail.U8("checksum")) << (8 * i);
        if (stored != Fnv(bytes, body))
            throw ReplayError(where +
                              ": checksum: does not match; the replay was altered or damaged");
    }
    // This reader ends at `body`, so no field can run on into the checksum bytes.
    Reader in(bytes, body, where);
    for (std::size_t i = 0; i < sizeof kMagic + 2; ++i) in.U8("magic");
    Replay out;
    out.build = in.Text("build");
    out.data = in.Text("data");
    out.level = in.I32("level");
    out.vehicle = in.I32("vehicle");
    out.autopilot = in.U8("autopilot") != 0;
    out.frameSeconds = in.F64("frame seconds");
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(out.frameSeconds > 0.0 && out.frameSeconds <= 0.1))
        in.Fail("frame seconds", std::to_string(out.frameSeconds));
    out.startMillis = in.I64("start time");
    // Six bytes is a loose lower bound: the smallest entry takes nine, 4 for the key's length, 1
    // for the type and 4 for the value.
    const std::uint32_t prefCount = in.Count("stored values", 6);
    for (std::uint32_t i = 0; i < prefCount; ++i) {
        std::string key = in.Text("stored value key");
        const std::uint8_t type = in.U8("stored value type");
        switch (type) {
            case 0:
                out.prefs.emplace_back(std::move(key), PrefValue{in.I32("stored int")});
                break;
            case 1:
                out.prefs.emplace_back(std::move(key), PrefValue{in.F32("stored float")});
                break;
            case 2:
                out.prefs.emplace_back(std::move(key), PrefValue{in.Text("stored text")});
                break;
            default:
                in.Fail("stored value type", std::to_string(type));
        }
    }
    // An unchanged step is a single mask byte, so the count can be no larger than the bytes left,
    // which also bounds the reserve below.
    const std::uint32_t stepCount = in.Count("steps", 1);
    out.steps.reserve(stepCount);
    // Carried from step to step: a field whose bit is clear keeps its last value. The handbrake is
    // set anew each time.
    VehicleControls c;
    for (std::uint32_t i = 0; i < stepCount; ++i) {
        const std::uint8_t mask = in.U8("step");
        // An unknown bit could stand for data this code would not skip, and all later fields would
        // be misread. Mask 16, for one, is refused.
        if (mask & ~kKnownBits) in.Fail("step", "mask " + std::to_string(mask));
        if (mask & kThrottle) c.throttle = in.F32("throttle");
        if (mask & kBrake) c.brake = in.F32("brake");
        if (mask & kSteer) c.steer = in.F32("steer");
        c.handbrake = (mask & kHandbrake) != 0;
        out.steps.push_back(c);
    }
    const std::uint32_t pressCount = in.Count("presses", 8);
    for (std::uint32_t i = 0; i < pressCount; ++i) {
        Press p;
        p.frame = in.U32("press frame");
        p.path = in.Text("press path");
        // Equal frames pass, since several buttons may be pressed in one frame; only a step
        // backwards is refused.
        if (!out.presses.empty() && p.frame < out.presses.back().frame)
            in.Fail("press frame", std::to_string(p.frame) + " (out of order)");
        out.presses.push_back(std::move(p));
    }
    out.result = in.Text("result");
    out.hash = in.Text("hash");
    // Leftover bytes mean the fields and the layout disagree, even though the checksum matched.
    if (in.at() != body) in.Fail("end", std::to_string(body - in.at()) + " bytes left over");
    return out;
}

std::string Replay::DataDigest(const std::string& dataRoot, int level) {
    namespace fs = std::filesystem;
    char world[16];
    // Ten levels share a world: levels 1 to 10 give world01, and level 11 gives (11 - 1) / 10 + 1
    // = 2, so world02.
    std::snprintf(world, sizeof world, "world%02d", (level - 1) / 10 + 1);
    std::vector<fs::path> files;
    for (const fs::path& dir :
         {fs::path(dataRoot) / "levels" / world, fs::path(dataRoot) / "vehicles"}) {
        // With the error code, a folder that cannot be opened adds no files instead of throwing.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so without the sort the same data could give different
    // digests.
    std::sort(files.begin(), files.end());
    std::string all;
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Only the file name goes in, not the folder, so the digest does not depend on where the
        // data root lies. A renamed file changes it.
        all += f.filename().string() + ":" + bytes.str() + ";";
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(Fnv(all, all.size())));
    return text;
}

void Replay::Save(const std::string& path) const {
    const std::string bytes = Encode();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw ReplayError(path + ": cannot be written");
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
    // caught by the check after it.
    file.close();
    if (!file) throw ReplayError(path + ": cannot be written");
}

Replay Replay::Load(const std::string& path) {
    // A replay is a file someone hands us: a FIFO must not hang the run, nor a device feed
    // it for ever. Hours of play stay far below the bound (a few KB a minute).
    constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;
    std::string bytes;
    std::string error;
    if (!RegularFile::Read(path, kMaxBytes, bytes, error)) throw ReplayError(path + ": " + error);
    return Decode(bytes, path);
}

}  // namespace sw::game
