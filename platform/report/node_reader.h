#pragma once

#include "platform/report/layout.h"
#include "platform/report/layout_keys.h"

namespace zepo::report {

/// The keys of the bands over a query, at the top of a file or in an object.
inline constexpr auto repeatKeys =
    "query head groups columns each document across gap total summary empty tablestyle rowstyle";

/// Reads the objects of one layout, resolving the names of styles and blocks.
class NodeReader {
public:
    /// The layout's file, then its libraries.
    explicit NodeReader(Keys files);

    /// A bare array is a stack. An array in a stack is a row, and an array in a row a stack.
    Node read(const toml::node& value, bool arrayIsRow = false);
    Node readBands(const toml::table& file);
    /// The named block, or an empty object when no file defines it.
    Node readBlock(const QString& name);

private:
    using Content = decltype(Node::content);

    struct ColumnOptions {
        Keys keys;
        /// ":name" or empty.
        QString format;
        bool sum = false;
        bool hideWhenBlank = false;
    };

    [[nodiscard]] const toml::node* definition(std::string_view section, const QString& name) const;
    [[nodiscard]] const toml::node* block(const QString& name) const;
    Keys keysOf(const toml::table& table);
    Keys houseStyle(const QString& name, const Keys& table = {});

    Node object(const Keys& keys, const toml::node& place, const std::optional<QString>& text = {});
    Node plainObject(const Keys& keys, const toml::node& place, const std::optional<QString>& text);
    Content content(const Keys& keys, const toml::node& place, const std::optional<QString>& text);
    std::vector<Node> children(const toml::node& array, bool arraysAreRows);
    StackNode pairs(const Keys& keys);

    std::shared_ptr<const Repeat> repeat(const Keys& keys, const toml::node& place);
    std::optional<Node> band(const Keys& keys, std::string_view key, const Keys& textStyle = {});
    ColumnOptions columnOptions(const toml::array& entry);
    TableColumn column(const toml::array& entry, const Keys& table);
    Group group(const toml::table& entry, const Keys& table, bool hasSums);
    std::optional<TotalLine> totalLine(const Keys& keys, const Keys& table, const QString& style,
                                       const toml::node& place);

    Keys m_files;
    int m_depth = 0;
};

} // namespace zepo::report
