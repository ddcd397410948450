#pragma once

#include "programy/framework/grid.h"

class QLineEdit;
class QToolButton;

namespace zepo {

/// What the owner of an editable grid's rows has to say. Any of it may be left out, and all but mayEnter and
/// required may ask questions and open forms.
struct RowRules {
    /// False makes Tab skip the cell and keeps the user from changing it. It may tidy the row.
    std::function<bool(int row, const AnyField&)> mayEnter;
    /// Whether a pick cell that is not always required() must not stay empty in this row.
    std::function<bool(int row, const AnyField&)> required;
    /// False refuses the value and keeps the user in the cell. The rule says why.
    std::function<bool(int row, const AnyField&, const Value&)> accepts;
    /// The field has a new value, typed, picked or copied. `before` is the row as it was.
    std::function<void(int row, const AnyField&, const Record& before)> changed;
    /// The cell is left, changed or not.
    std::function<void(int row, const AnyField&)> left;
    /// Adds an empty row at the end. With it the grid offers "Nový" and appends on moving down.
    std::function<void()> append;
    /// With it the grid offers "Vymazat".
    std::function<void(int row)> remove;
};

/// A grid that edits rows which someone else owns and which outlive it. The owner may change them at any time
/// and then refresh the form.
///
/// Typing replaces a cell's content and F2 opens it. The value reaches the row when the cell is left. Tab and
/// Enter go to the next cell that can be changed, F6 opens the cell's list, and F8 copies the cell above.
class EditGrid : public Grid {
    Q_OBJECT

public:
    EditGrid(Pform& form, const QString& name, const GridColumns& columns, Records& rows,
             RowRules rules = {});

    /// For a document that may only be looked at.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    bool leave() override;
    void refresh() override;

protected:
    void moveTo(int row, int column) override;
    bool canToggle(int column) const override;
    void toggle() override;
    void cellEntered() override;
    /// The tool tip of the current cell's button.
    virtual QString listTip() const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    const ColumnTraits& cell() const { return columns()[currentColumn()]; }
    bool isEditable(int row, int column) const;
    void enterCell(int row, int column);
    bool moveSideways(int direction);
    void appendRow();
    void removeRow();

    bool handleKey(const QKeyEvent& event);
    bool moveByKey(const QKeyEvent& event);
    bool editByKey(QKeyEvent& event);
    void moveAlongRow(int direction);
    void pressEnter();

    bool isTyping() const;
    bool hasFocusWithin() const;
    void startTyping(const QString& text, bool caretKeys);
    void stopTyping();
    std::optional<Value> typedValue() const;
    bool commitTyping();
    bool store(const Value& value);
    void copyFromAbove();

    bool isRequired() const;
    Value completed(const Value& typed) const;
    Choices choices() const;
    bool hasButton() const;
    void zobrform();
    void showChoices();

    RowRules m_rules;
    QLineEdit* m_editor;
    QToolButton* m_pgsipka;
    QPersistentModelIndex m_typedCell;
    bool m_readOnly = false;
    /// The current cell may be changed.
    bool m_open = false;
    /// The current cell has been entered and its rules for leaving have yet to run.
    bool m_entered = false;
    bool m_leaving = false;
    /// Opened with F2, so the arrows move the caret and not the cell.
    bool m_caretKeys = false;
};

} // namespace zepo
