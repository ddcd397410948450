#pragma once

#include "core/message.h"
#include "platform/record.h"

#include <QDate>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace zepo {

/// The header of one statement in a file, when the definition reads it (`Hlavicka`), and what the movements
/// that follow it add up to.
struct StatementHeader {
    /// From 1, in the file.
    qsizetype line = 0;
    /// The prefix and number without leading zeros, "19-2000145399" or "2000145399"; empty when the
    /// definition reads none.
    QString account;
    /// Whether the definition reads only the number of the account (`Ucet2` of ten places at most, without
    /// `Ucet1`): it is then held against the number of the bank's account alone.
    bool numberOnly = false;
    /// The statement's number without leading zeros and its date, when the definition reads them.
    QString number;
    QDate date;
    /// Both or neither: both when the definition reads both.
    std::optional<Money> oldBalance;
    std::optional<Money> newBalance;
    /// The debit and credit turnovers, each when the definition reads it.
    std::optional<Money> debitTurnover;
    std::optional<Money> creditTurnover;
    /// Credits less debits of the rows after it, the reversals of debits added and those of credits
    /// subtracted.
    Money movements;
    /// Of the rows after it, the debits less the reversals of debits, and the credits less the reversals of
    /// credits: what its turnovers must be.
    Money debits;
    Money credits;
};

struct DecodedStatement {
    /// `prikaz`, `datum`, `protiucet`, `kredit`, `debet`, their difference `castka`, `variabilni`,
    /// `specificky`, `text`, an empty `parovano` and the currency `mena`, empty where the definition reads
    /// none or the bank leaves it that of the account. A reversal is a row of 0.
    Records rows;
    std::vector<StatementHeader> headers;
    /// The movements before the first header of a definition that reads headers, and the line of the first
    /// of them: nothing vouches for their account or their sum.
    qsizetype unheadedRows = 0;
    qsizetype firstUnheadedLine = 0;
    /// The accounts that movements under no header name as their own (`UcetPohybu`), in the order of the
    /// file, each with the line of its first movement: no header holds them against the bank's.
    std::vector<std::pair<QString, qsizetype>> unheadedAccounts;
    /// The currencies that the movements name, "GBP", each with the line of its first movement: none of a
    /// definition that reads no currency, nor of movements that leave it that of the account.
    std::map<QString, qsizetype> currencies;
    /// Why the file cannot be read, with its line and field in the details; there are then no rows.
    std::optional<Message> failure;
};

/// The keywords that an import definition may name, in the order of the decoder's table of them.
QStringList definitionKeywords();

/// "P" for a row of money in, "V" for one of money out.
QString direction(const Record& row);

/// Reads a bank statement by the lines of an import definition; help/122-import_vypisy.md has the language.
DecodedStatement decodeStatement(const QStringList& definition, const QString& statement);
/// The same of a file as a bank saves it: in UTF-8 when it says so or is valid UTF-8 with letters of a Latin
/// script beyond ASCII, else in code page 1250; without the mark, in the other when only that reads.
DecodedStatement decodeStatementFile(const QStringList& definition, const QByteArray& file);
/// The same of the file at the path; one that cannot be read, or is larger than any statement, is refused.
DecodedStatement readStatementFile(const QStringList& definition, const QString& path);

/// An account as "19-2000145399": blanks, the leading zeros of the prefix and the number and a bank code
/// after "/" left out; of digits without a dash, as "0000192000145399", the last ten are the number. A Czech
/// IBAN gives its account. Empty when it has no digit but zeros.
QString accountNumber(const QString& account);
/// Whether to read a statement of another account than that of the bank series, or, of a series without an
/// account, statements of several accounts; nothing when no header, nor a movement under none, names an
/// account, or the accounts agree.
/// The question ends with `ask`.
std::optional<Message> otherAccountQuestion(const DecodedStatement& statement, const QString& series,
                                            const QString& seriesAccount,
                                            const QString& ask = "Chcete výpis přesto načíst?");
/// Whether to read a statement with movements in another currency than `seriesCurrency`, that of the bank
/// series, which cannot take them. The question ends with `ask`.
std::optional<Message> otherCurrencyQuestion(const DecodedStatement& statement, const QString& series,
                                             const QString& seriesCurrency,
                                             const QString& ask = "Chcete výpis přesto načíst?");
/// Whether to read a statement whose movements differ from the change of the balance in its header.
std::optional<Message> unbalancedQuestion(const DecodedStatement& statement);
/// Whether to read a statement whose movements do not make the turnovers in its header: movements that
/// cancel each other may be missing though the balances agree.
std::optional<Message> turnoverQuestion(const DecodedStatement& statement);
/// Whether to read a file that holds one statement twice, or two statements of one account whose balances
/// do not follow on: a statement joined to itself, or one missing between them.
std::optional<Message> sequenceQuestion(const DecodedStatement& statement);
/// Whether to read movements that stand under no header, though the definition reads one: it was lost or
/// damaged, so neither question above can be asked of them.
std::optional<Message> unheadedQuestion(const DecodedStatement& statement);

/// A refusal of the posting of a statement.
Message importError(const QString& text, const QString& expanded);
/// A refusal of a statement file.
Message statementError(const QString& text, const QString& expanded);
/// The same with the explanation of what a definition is.
Message definitionError(const QString& text);

namespace f {
inline constexpr Field<QString> protiucet{"protiucet"};
} // namespace f

} // namespace zepo
