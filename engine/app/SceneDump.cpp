/*
 * Writes a node and everything below it as nested JSON objects, depth first. One writer is passed
 * down the recursion and fills a buffer in memory, which is returned as a string or saved to a
 * file.
 */
#include "engine/app/SceneDump.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// JSON has no NaN or infinity: such a coordinate is written as null.
void writeNumber(JsonWriter& writer, const char* key, float value) {
    // The finite test is needed because the writer's Double() refuses NaN and infinity, which
    // would leave the key without a value.
    writer.Key(key);
    if (std::isfinite(value)) {
        writer.Double(value);
    } else {
        writer.Null();
    }
}

// The node's position in world space: its parent's node-to-world transform
// applied to it (a root's position is already in world space).
Vec2 worldPosition(const Node& node) {
    // A node's position is given in its parent's space, so the node's own transform plays no part.
    const Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

void writeNode(JsonWriter& writer, const Node& node) {
    writer.StartObject();
    writeString(writer, "type", node.getTypeName());
    writeString(writer, "name", node.getName());
    writer.Key("tag");
    writer.Int(node.getTag());
    Vec2 world = worldPosition(node);
    writeNumber(writer, "x", world.x);
    writeNumber(writer, "y", world.y);
    writer.Key("visible");
    writer.Bool(node.isVisible());
    writer.Key("opacity");
    writer.Uint(node.getOpacity());
    std::string image = node.getImageName();
    if (!image.empty()) writeString(writer, "image", image);
    // Unlike "image", the text is written even when empty, so a label can be told by the member's
    // presence.
    if (dynamic_cast<const Label*>(&node) != nullptr) writeString(writer, "text", node.getText());
    writer.Key("children");
    writer.StartArray();
    // Each child writes a complete object into the open array; a leaf gives an empty one.
    for (const Node* child : node.getChildren()) writeNode(writer, *child);
    writer.EndArray();
    writer.EndObject();
}

}  // namespace

std::string SceneDump::toJson(const Node& root) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writeNode(writer, root);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool SceneDump::writeToFile(const Node& root, const std::string& path) {
    // A failed open is not tested here: the stream stays in its failed state, the write does
    // nothing, and the check below reports it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string json = toJson(root);
    out << json << '\n';
    // Flushed before the check, as a short dump may still sit in the stream's buffer and a full
    // disk would otherwise show only when the stream closes.
    out.flush();
    if (!out) {
        std::fprintf(stderr, "cannot write the scene dump to %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
