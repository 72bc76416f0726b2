/*
 * Feeds short OBJ texts to ObjReader::parse and checks the mesh, or the message left in error when
 * no mesh comes back. The name passed beside the text is what messages quote.
 */
#include <gtest/gtest.h>

#include "engine/render/ObjReader.h"

namespace revline::render {
namespace {

TEST(ObjReader, FansPolygonsSharesCornersAndReadsColours) {
    std::string error;
    const auto mesh = ObjReader::parse(
        "# a quad\n"
        "v 0 0 0 1 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vn 0 0 2\n"
        "f 1//1 2//1 3//1 4//1\n"
        "f -4//1 -2//1 -1//1\n",
        "quad.obj", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->vertices.size(), 4u);  // the second face reuses the corners
    // The four-cornered face fans into two triangles, 6 indices. Negative numbers count back from
    // the latest vertex, so -4, -2, -1 mean 1, 3, 4 and add 3 more.
    EXPECT_EQ(mesh->indices.size(), 9u);
    EXPECT_TRUE(mesh->parts.empty());
    EXPECT_EQ(mesh->vertices[0].color, glm::vec4(1, 0, 0, 1));
    // A vertex line without a colour gets white.
    EXPECT_EQ(mesh->vertices[1].color, glm::vec4(1));
    EXPECT_EQ(mesh->vertices[0].normal, glm::vec3(0, 0, 1));
}

TEST(ObjReader, MaterialNamesMakePartsInTheOrderTheyFirstAppear) {
    std::string error;
    const auto mesh = ObjReader::parse(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
        "usemtl paint\nf 1 2 3\n"
        "usemtl glass\nf 1 2 4\nf 2 3 4\n"
        "usemtl paint\nf 1 3 4\n",
        "parts.obj", error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->parts.size(), 2u);
    // A part is a first index and an index count. The paint faces are gathered into one run
    // although glass comes between them in the text.
    EXPECT_EQ(mesh->parts[0], (MeshData::Part{0, 6}));  // both paint faces
    EXPECT_EQ(mesh->parts[1], (MeshData::Part{6, 6}));  // the glass ones
    EXPECT_EQ(mesh->indices.size(), 12u);
    EXPECT_NE(mesh->vertices[0].normal, glm::vec3(0, 1, 0));  // none given: computed
}

TEST(ObjReader, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c :
         {Case{"v 0 0\n", "bad.obj:1: a vertex needs three numbers"},
          Case{"v 0 0 0 1 1\n", "bad.obj:1: a vertex colour needs three numbers"},
          Case{"v 0 0 0\nv 1 0 0\nf 1 2\n", "bad.obj:3: a face needs at least three corners"},
          Case{"v 0 0 0\n\nf 1 2 9\n", "bad.obj:3: face uses a vertex that does not exist"},
          Case{"v 0 0 0\nf 1 x 1\n", "bad.obj:2: bad face corner \"x\""},
          Case{"v 0 0 0\nf 1/1 1/1 1/1\n", "bad.obj:2: face uses a texture coordinate or normal that does not exist"},
          Case{"v 0 0 0\n", "bad.obj: no faces"}}) {
        std::string error;
        EXPECT_FALSE(ObjReader::parse(c.text, "bad.obj", error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace revline::render
