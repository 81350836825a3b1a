/*
 * Checks the mesh file format in memory and then through the content system. Sample builds one
 * mesh that uses every channel, EncodeMeshFile turns it into bytes, and DecodeMeshFile must either
 * restore it completely or refuse it with a reason and leave the target untouched. Rewrapped makes
 * files whose wrapper is valid but whose payload is wrong. The last test writes real files to a
 * temporary folder and loads them as assets.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/CheckedBytes.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Test {
namespace {

using namespace Engine;

// Two triangles in two sub-meshes with every channel, and bounds wider than the vertices (a shader moves them).
Mesh& Sample(Mesh& mesh) {
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 2}});
    mesh.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 1, 0}});
    mesh.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh.SetUV2({{0, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}});
    mesh.SetColors({Color::red(), Color::green(), Color::blue(), Color::white()});
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 2, 1}, 0);
    mesh.SetTriangles({1, 2, 3}, 1);
    // The vertices alone span only 1x1x2, so a decoder that recomputed the bounds instead of
    // reading them would fail the later check for a size of 10x8x6.
    mesh.SetBounds(Bounds({0, 1, 0}, {10, 8, 6}));
    return mesh;
}

// The bytes with their payload changed by `edit` and wrapped again, so that only the payload check can refuse them.
std::vector<uint8_t> Rewrapped(const std::vector<uint8_t>& file, void (*edit)(std::vector<uint8_t>&)) {
    uint32_t magic = 0;
    std::memcpy(&magic, file.data(), 4);
    std::vector<uint8_t> payload(file.begin() + CheckedBytes::kHeaderSize, file.end());
    edit(payload);
    // The magic is taken from the original and the version stays 1, so the new wrapper matches the
    // edited payload and decoding gets as far as reading the counts, indices and floats.
    return CheckedBytes::Wrap(magic, 1, payload);
}

TEST(MeshFileTest, KeepsGeometryChannelsSubMeshesAndBounds) {
    Mesh original;
    Mesh loaded;
    std::string reason;
    ASSERT_TRUE(DecodeMeshFile(EncodeMeshFile(Sample(original)), loaded, reason)) << reason;
    EXPECT_EQ(loaded.vertices(), original.vertices());
    EXPECT_EQ(loaded.normals(), original.normals());
    EXPECT_EQ(loaded.uv(), original.uv());
    EXPECT_EQ(loaded.uv2(), original.uv2());
    EXPECT_EQ(loaded.colors(), original.colors());
    ASSERT_EQ(loaded.subMeshCount(), 2);
    EXPECT_EQ(loaded.GetTriangles(1), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(loaded.bounds().center, Vector3(0, 1, 0));
    EXPECT_EQ(loaded.bounds().size(), Vector3(10, 8, 6));

    // The plain mesh is decoded into the same object that still holds the sample, so its empty
    // normals and colours and its single sub-mesh show that decoding replaces old channels instead
    // of leaving them behind.
    Mesh plain;
    plain.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    plain.SetTriangles({0, 1, 2});
    ASSERT_TRUE(DecodeMeshFile(EncodeMeshFile(plain), loaded, reason)) << reason;
    EXPECT_TRUE(loaded.normals().empty());
    EXPECT_TRUE(loaded.colors().empty());
    EXPECT_EQ(loaded.subMeshCount(), 1);
}

TEST(MeshFileTest, RefusesDamagedFilesAndLeavesTheMeshAlone) {
    Mesh original;
    const std::vector<uint8_t> good = EncodeMeshFile(Sample(original));
    std::vector<uint8_t> flipped = good;
    // Flips a single bit in the middle of the file, leaving the length as it was, so only the
    // checksum can notice.
    flipped[good.size() / 2] ^= 0x40;
    std::vector<uint8_t> newer = good;
    // Byte 4 is the low byte of the version that follows the four magic bytes, so the file claims
    // version 2.
    newer[4] = 2;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The first four cases and the newer version fail at the wrapper, the others inside the
    // payload. The payload starts with the little-endian vertex count 4: setting byte 0 to 5
    // claims one vertex more than the data holds, and setting byte 3 to 0x7F claims 2130706436.
    // The fourth byte from the end is the low byte of the last triangle index, which turns from 3
    // into 9.
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"foreign", {'P', 'N', 'G', ' ', 0, 0, 0, 0}, "not a mesh file"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 5), "truncated"},
        {"corrupted", flipped, "checksum"},
        {"newer", newer, "format version 2"},
        {"vertex count beyond the data", Rewrapped(good, [](std::vector<uint8_t>& p) { p[0] = 5; }), "sizes"},
        {"huge vertex count", Rewrapped(good, [](std::vector<uint8_t>& p) { p[3] = 0x7F; }), "out of range"},
        {"index outside the vertices", Rewrapped(good, [](std::vector<uint8_t>& p) { p[p.size() - 4] = 9; }),
         "triangle index 9 outside 4 vertices"},
        {"not finite",
         Rewrapped(good,
                   [](std::vector<uint8_t>& p) {
                       const float nan = std::numeric_limits<float>::quiet_NaN();
                       // Counted back from the end: six indices of 4 bytes take 24 bytes, and four
                       // colours of four floats take 64, so the value is written 88 bytes before
                       // the end.
                       std::memcpy(&p[p.size() - 4 * 6 - 4 * 4 * 4], &nan, 4);  // a colour channel
                   }),
         "not finite"},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        // The single vertex at (7, 7, 7) is a marker: a decoder that wrote into the mesh before
        // finishing its checks would lose it.
        mesh.SetVertices({{7, 7, 7}});
        std::string reason;
        EXPECT_FALSE(DecodeMeshFile(c.bytes, mesh, reason)) << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(mesh.vertices(), std::vector<Vector3>({{7, 7, 7}})) << c.name;
    }
}

class MeshAssetTest : public Testing::EngineTest {
protected:
    // Content is reached through static calls and outlives a single test, so it is released here,
    // before the base fixture takes down the runtime.
    void TearDown() override {
        Content::Release();
        EngineTest::TearDown();
    }
};

TEST_F(MeshAssetTest, LoadsItsFileFromTheContentFolder) {
    const std::filesystem::path root = Testing::FreshTempFolder("mesh_asset");
    std::filesystem::create_directories(root / "art");
    std::filesystem::create_directories(root / "assets");
    Mesh original;
    const std::vector<uint8_t> bytes = EncodeMeshFile(Sample(original));
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the content is loaded.
    std::ofstream(root / "art" / "shape.mesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(root / "art" / "broken.mesh", std::ios::binary) << "TVMS but not really";
    std::ofstream(root / "assets" / "meshes.json") << R"({ "assets": [
        { "$type": "Engine::Mesh", "$name": "Shape", "file": "art/shape.mesh" },
        { "$type": "Engine::Mesh", "$name": "Broken", "file": "art/broken.mesh" },
        { "$type": "Engine::Mesh", "$name": "Outside", "file": "../shape.mesh" }
    ] })";
    RegisterTypes(Registry::Instance());
    LogCapture log;
    // A refused mesh file is not a content error: the load reports none, the asset still exists
    // under its name with no vertices, and the problem goes to the log.
    EXPECT_TRUE(Content::Load(root).empty());
    const Mesh* shape = Content::Find<Mesh>("Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->vertexCount(), 4);
    EXPECT_EQ(shape->bounds().size(), Vector3(10, 8, 6));
    EXPECT_TRUE(log.Contains("Mesh 'Broken': \"art/broken.mesh\" is refused", LogLevel::Error));
    EXPECT_EQ(Content::Find<Mesh>("Broken")->vertexCount(), 0);
    EXPECT_EQ(Content::Find<Mesh>("Outside")->vertexCount(), 0);
    // Exactly two errors, one for the broken file and one for the path that climbs out of the
    // content folder; the good mesh logs nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Test
