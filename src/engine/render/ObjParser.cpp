/*
 * Turns OBJ text into a triangle mesh in one pass. ParseObj cuts the text into lines and feeds
 * them to an ObjReader, which collects positions and normals and converts each face as soon as it
 * is read. A face can therefore refer only to items above it, and negative indices count back from
 * the latest item so far. Finish moves the mesh out and so must be the last call. Errors leave by
 * exception, so a caller does not receive a partial mesh.
 */
#include "engine/render/ObjParser.h"

#include "engine/assets/LoadError.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace hf {
namespace {

// The words of one line, in order.
class Words {
public:
    explicit Words(std::string_view line) : m_Rest(line) {}
    // Gives an empty view once the line is used up, which callers take as the end. The carriage
    // return counts as a space, so lines ending in CR LF need no special care. Words are views
    // into the caller's text and must not outlive it.
    std::string_view Next() {
        const size_t start = m_Rest.find_first_not_of(" \t\r\f\v");
        if (start == std::string_view::npos)
            return {};
        m_Rest.remove_prefix(start);
        // The last word has no space after it, so the failed search is cut down to the remaining
        // length.
        const size_t end = std::min(m_Rest.find_first_of(" \t\r\f\v"), m_Rest.size());
        const std::string_view word = m_Rest.substr(0, end);
        m_Rest.remove_prefix(end);
        return word;
    }

private:
    std::string_view m_Rest;
};

template <class T> bool ParseWhole(std::string_view word, T& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // The number must fill the word: "1.5x" fails, and so does the empty word that stands for a
    // missing number.
    return error == std::errc() && stop == end;
}

bool ReadVector(Words& words, Vector3& v) {
    // The comparison is negated so that NaN fails it too; infinity is over the limit. Words after
    // the third are left unread.
    for (int i = 0; i < 3; ++i)
        if (!ParseWhole(words.Next(), v[i]) || !(std::abs(v[i]) <= k_MaxObjCoordinate))
            return false;
    return true;
}

// An index from 1, or from the end when negative, into `count` items.
std::optional<size_t> ResolveIndex(std::string_view word, size_t count) {
    long long value = 0;
    if (!ParseWhole(word, value))
        return std::nullopt;
    // With 8 items, "1" gives 0 and "8" gives 7, while "-1" gives 7 and "-8" gives 0. The values
    // 0, 9 and -9 give nothing.
    if (value > 0 && static_cast<unsigned long long>(value) <= count)
        return static_cast<size_t>(value - 1);
    if (value < 0 && value >= -static_cast<long long>(count))
        return count - static_cast<size_t>(-value);
    return std::nullopt;
}

// The unit vector along `v`, or nothing when it has no usable length.
std::optional<Vector3> Direction(const Vector3& v) {
    const float length = glm::length(v);
    // Written as a negation so that a NaN length is also turned away.
    if (!(length > 1e-20f))
        return std::nullopt;
    return v / length;
}

// Zero-based indices already checked against the lists; `normal` is empty when the corner names
// none.
struct Corner {
    size_t position;
    std::optional<size_t> normal;
};

class ObjReader {
public:
    explicit ObjReader(const std::string& source) : m_Source(source) {}

    void ReadLine(std::string_view line) {
        // Skipped lines count as well, so that error messages give the line's place in the text.
        ++m_Line;
        Words words(line);
        const std::string_view tag = words.Next();
        if (tag == "v" || tag == "vn") {
            Vector3 v;
            if (!ReadVector(words, v))
                Fail("expected three finite numbers within " + std::to_string(k_MaxObjCoordinate) + " of 0");
            (tag == "v" ? m_Positions : m_Normals).push_back(v);
        } else if (tag == "vt") {
            // Texture coordinates are not kept, but their number is needed to check the indices in
            // face corners.
            ++m_TexCoords;
        } else if (tag == "f") {
            ReadFace(words);
        }
    }

    MeshData Finish() {
        // Each accepted face adds at least one triangle, so no indices means no faces.
        if (m_Mesh.indices.empty())
            throw LoadError(m_Source, "has no faces");
        return std::move(m_Mesh);
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw LoadError(m_Source, "line " + std::to_string(m_Line) + ": " + problem);
    }

    // "v", "v/t", "v//n" or "v/t/n".
    Corner ReadCorner(std::string_view word) const {
        std::string_view parts[3];
        size_t count = 0;
        // "5//2" splits into "5", "" and "2". A third slash brings a fourth round, which fails
        // before it can write past the array.
        for (std::string_view rest = word;; ++count) {
            const size_t slash = rest.find('/');
            if (count == 3)
                Fail("bad face corner '" + std::string(word) + "'");
            parts[count] = rest.substr(0, slash);
            if (slash == std::string_view::npos)
                break;
            rest.remove_prefix(slash + 1);
        }
        const auto position = ResolveIndex(parts[0], m_Positions.size());
        const bool texOk = parts[1].empty() || ResolveIndex(parts[1], m_TexCoords);
        std::optional<size_t> normal;
        // A normal that is written but does not resolve is an error, unlike one left out, which
        // gets the flat normal later.
        if (!parts[2].empty() && !(normal = ResolveIndex(parts[2], m_Normals.size())))
            Fail("face corner '" + std::string(word) + "' refers to a missing normal");
        if (!position || !texOk)
            Fail("face corner '" + std::string(word) + "' refers to a missing vertex");
        return {*position, normal};
    }

    void ReadFace(Words& words) {
        // Clearing keeps the storage, so later faces can reuse it.
        m_Corners.clear();
        for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
            if (m_Corners.size() == k_MaxObjFaceCorners)
                Fail("a face has more than " + std::to_string(k_MaxObjFaceCorners) + " corners");
            m_Corners.push_back(ReadCorner(word));
        }
        if (m_Corners.size() < 3)
            Fail("a face needs three corners");
        // Each corner becomes a vertex of its own, so this limit bounds the vertex count and keeps
        // every index within 32 bits.
        if (m_Mesh.positions.size() + m_Corners.size() > k_MaxObjCorners)
            Fail("the mesh has more than " + std::to_string(k_MaxObjCorners) + " face corners");
        const auto at = [&](size_t i) { return m_Positions[m_Corners[i].position]; };
        // A face with no area has no direction of its own; it faces up.
        const Vector3 flat = Direction(glm::cross(at(1) - at(0), at(2) - at(0))).value_or(Axis::Up);
        const auto base = static_cast<std::uint32_t>(m_Mesh.positions.size());
        // Corners are not shared between faces, so neighbours can have different flat normals. A
        // listed normal with no usable length is replaced by the flat one, which comes from the
        // face's first three corners.
        for (const Corner& c : m_Corners) {
            const auto normal = c.normal ? Direction(m_Normals[*c.normal]) : std::nullopt;
            m_Mesh.AddVertex(m_Positions[c.position], normal.value_or(flat));
        }
        // A fan from the first corner, which suits convex faces: a quad starting at vertex 8 gives
        // 8, 9, 10 and 8, 10, 11.
        for (std::uint32_t i = 2; i < m_Corners.size(); ++i)
            m_Mesh.AddTriangle(base, base + i - 1, base + i);
    }

    // A reference, so the caller's string must outlive the reader.
    const std::string& m_Source;
    size_t m_Line = 0;
    std::vector<Vector3> m_Positions, m_Normals;
    size_t m_TexCoords = 0;
    std::vector<Corner> m_Corners; // of the face being read
    MeshData m_Mesh;
};

} // namespace

MeshData ParseObj(std::string_view text, const std::string& source) {
    ObjReader reader(source);
    while (!text.empty()) {
        // A last line without a newline ends at the text's end; the clamp below then keeps the
        // removal within the text.
        const size_t end = std::min(text.find('\n'), text.size());
        reader.ReadLine(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return reader.Finish();
}

} // namespace hf
