#pragma once

#include "programy/framework/bound_control.h"
#include "programy/framework/input_format.h"
#include "programy/framework/options.h"

#include <QLineEdit>

namespace zepo {

/// The base of all one-line boxes. What is typed reaches the field when the box is left, not before.
class TextBox : public QLineEdit, public BoundControl {
public:
    TextBox(Pform& form, Binding binding);

    /// Whether something was typed that the field does not hold yet.
    bool isTouched() const { return m_touched; }

    void enter() override { m_settled = false; }
    bool leave() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void display(const Value& value) override;
    virtual QString textFor(const Value& value) const { return m_format.shown(value); }
    /// The value to store for what the box holds.
    virtual Value completed(const Value& typed) { return m_touched ? typed : binding().get(); }

    /// Puts a text into the box as if it had been typed.
    void type(const QString& text);
    /// Stores a value that was chosen in place of typing, and runs the rules even if it is the same.
    void choose(const Value& value);
    /// A button inside the right edge; F6, Alt+Down and Alt+Up press it too.
    QAction& addButton(const QString& picture, const QString& tip, Action action);
    std::optional<Value> typedValue() const;
    void setFormat(const InputFormat& format);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    InputFormat m_format;
    int m_characters = 0;
    std::function<bool(const Value&)> m_check;

private:
    void edited(const QString& text);
    std::optional<QString> cutToLimit(const QString& typed);
    bool fitsColumn(const Value& value) const;
    int widthOf(int characters) const;

    QAction* m_button = nullptr;
    /// The text before the edit in hand, to return to when that is refused.
    QString m_accepted;
    bool m_touched = false;
    /// Left already since it was entered, so its checks need not ask again.
    bool m_settled = false;
    bool m_clickedInto = false;
};

template <class Self>
class TextOptions : public Options<Self, TextBox> {
public:
    using Options<Self, TextBox>::Options;

    /// "999 99", "@Z 99.99", "@LZ 9999" (Z blank when zero, L leading zeros); see platform/picture.h.
    Self& picture(const QString& picture)
    {
        return this->with([&] { this->m_format.picture = picture; });
    }
    Self& upper()
    {
        return this->with([&] { this->m_format.upperCase = true; });
    }
    /// The most characters that can be typed; by default the width of the column.
    Self& limit(int characters)
    {
        return this->with([&] { this->m_format.maxLength = characters; });
    }
    /// The width on screen.
    Self& chars(int characters)
    {
        return this->with([&] { this->m_characters = characters; });
    }
    /// Asked whenever the box is left, before the value is stored. False keeps the user in the box.
    Self& validate(const std::function<bool(const Value&)>& check)
    {
        return this->with([&] { this->m_check = check; });
    }
};

/// A box for a text or a number.
class Ptextbox : public TextOptions<Ptextbox> {
public:
    using TextOptions::TextOptions;

    Ptextbox& password()
    {
        return with([this] { setEchoMode(Password); });
    }
};

/// Shows a value that the user cannot change. It is no tab stop.
class Psaybox : public TextOptions<Psaybox> {
public:
    Psaybox(Pform& form, Binding binding);

    /// For a total.
    Psaybox& strong();

    bool leave() override { return true; }
    bool shows(const AnyField& /*field*/) const override { return false; }
};

} // namespace zepo
