/*
 * Creates one node without a scene and expects a non-null pointer.
 */
#include <pond/scene/Node.h>
#include <gtest/gtest.h>
TEST(Smoke, Builds) { EXPECT_NE(pond::Node::create(), nullptr); }
