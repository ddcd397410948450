#pragma once

#include <QString>

#include <stdexcept>

namespace zepo {

/// What a failure of the disk or of a database file was, as the system or the database engine told it by its
/// code. The user is told what to do about each kind.
/// `TemporaryFull` is a full disk of the program's temporary folder, which is not the disk of the data.
enum class Storage { None, Full, ReadOnly, Busy, Damaged, CannotOpen, InputOutput, TemporaryFull };

/// A failure that the user is told about. Its text is Czech; its number goes into the footer.
/// Mistakes of the program itself are `std::logic_error`.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text, int number = 0, Storage storage = Storage::None)
        : std::runtime_error(text.toStdString()), m_number(number), m_storage(storage)
    {}

    QString text() const { return QString::fromUtf8(what()); }
    int number() const { return m_number; }
    Storage storage() const { return m_storage; }

private:
    int m_number;
    Storage m_storage;
};

/// The kind of a failure that the system reported by its `errno`.
Storage storageOfSystemError(int number);

/// What happened to the disk or the file and what the user can do about it, in our words; `otherwise`
/// for a failure of no such kind.
QString storageAdvice(const Error& error, const QString& otherwise = {});

/// A number that is too large, for the arithmetic or for its field, or a division by zero.
class ArithmeticError : public Error {
public:
    using Error::Error;
};

} // namespace zepo
