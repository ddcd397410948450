#pragma once

#include "programy/documents/document.h"
#include "programy/framework/binder.h"
#include "programy/framework/editace.h"
#include "programy/framework/grid_column.h"

namespace zepo {

class EditGrid;

/// The base of the editors of documents and of their templates, opened with a mode letter and a key.
///
/// All rules are the `Document`'s; an editor only lays out controls in its constructor and ends it
/// with `setPages`. This class loads the document, runs its rules after every change, saves it,
/// points at what a check refused, and closes or starts the next one. Its result is the key of the
/// last document saved, or 0.
class Doklad : public Editace {
public:
    Document& document() const { return *m_document; }
    /// Null in an editor without rows.
    EditGrid* grid() const { return m_grid; }

    /// Makes controls for the fields of the head.
    const Binder& ui() const { return m_ui; }

protected:
    /// `title` is the agenda's part of the caption, such as "Faktury vydané".
    Doklad(const Opening& opening, std::unique_ptr<Document> document, const QString& title);

    enum class Appending : bool { No, Yes };

    /// Makes the grid of the document's rows; see row_columns.h.
    QWidget& rowGrid(const GridColumns& columns, Appending appending = Appending::Yes);
    /// Takes the pages, adds "Poznámka" and, in a template, the name above them. `beside` stands on
    /// the line of the buttons.
    void setPages(std::vector<Page> sheets, const Items& beside = {});

    void started() override { nacti(); }
    void ulozit() override;
    /// Follows a save after which the user wants a further new document.
    virtual void startNext() { nacti(); }
    /// What the caller gets for the document just saved.
    virtual Value result() const;
    /// Focuses the control in which typing a document begins: the series. A template begins at its name.
    virtual void focusStart();

private:
    void nacti();
    void offerLinks();
    void showLinksMark();
    void pointAt(const Refusal& refusal);
    void afterSave();

    std::unique_ptr<Document> m_document;
    QString m_title;
    Binder m_ui;
    QTabWidget* m_pages = nullptr;
    EditGrid* m_grid = nullptr;
};

/// The first page, "Obecné".
Page generalPage(QWidget& content);

} // namespace zepo
