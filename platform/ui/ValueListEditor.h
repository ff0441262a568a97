#pragma once

#include <QStringList>
#include <QTableView>

#include <functional>

class ValueListModel;

// A two-column key/value editor: keys on the left (never edited), values on
// the right, typed or picked from a drop-down list. No border, no title row,
// rows of 17 pixels plus a grid line, a key column that keeps its width and
// can be dragged wider or narrower, a value column taking the rest.
//
// Rows are addressed by key ignoring ASCII letter case; the first match wins.
// A read-only row refuses typing, but a pick-list row still takes a choice
// from its drop-down list whatever its read-only flag says.
class ValueListEditor final : public QTableView
{
    Q_OBJECT
public:
    // Content height of a row; each row also carries a one-pixel grid line.
    static constexpr int RowHeight = 17;
    static constexpr int RowPitch = RowHeight + 1;

    explicit ValueListEditor(QWidget *parent = nullptr);
    ~ValueListEditor() override;

    void clearRows();
    // Appends a row and returns its number.
    int appendRow(const QString &key, const QString &value = QString());
    int rowCount() const;
    // The first row whose key equals key ignoring ASCII case; -1 when none.
    int findRow(const QString &key) const;
    QString keyAt(int row) const;
    // What the key cell shows: a caption given to the row (a key in the
    // user's language), otherwise the key itself. Rows are still found by key.
    void setRowCaption(int row, const QString &caption);
    QString captionAt(int row) const;
    // How the fixed texts of the value column (the choices of a drop-down
    // list, a read-only value) are shown, for a display in the user's
    // language; values are still read, set and found as they are stored.
    // Without one, as stored.
    void setShownText(std::function<QString(const QString &)> shown);
    QString shownText(const QString &stored) const;
    QString valueAt(int row) const;
    void setValueAt(int row, const QString &value);
    // The value of the row with that key; "" when there is none.
    QString value(const QString &key) const;
    // Sets the value of the row with that key, appending a row when the key is missing.
    void setValue(const QString &key, const QString &value);

    void setRowReadOnly(int row, bool readOnly);
    // Makes the row a drop-down list of the choices.
    void setRowPickList(int row, const QStringList &choices);
    bool isRowReadOnly(int row) const;
    bool isRowPickList(int row) const;
    QStringList rowChoices(int row) const;

    // The current cell's row; -1 when the editor has no rows.
    int currentRow() const;
    QString currentKey() const;
    void setCurrentRow(int row);

    int keyColumnWidth() const;
    void setKeyColumnWidth(int width);

    // Whether the keyboard focus is in the editor or its typing field.
    bool hasEditorFocus() const;

    // Closes the typing field without taking its text. Called from a
    // mousePressed handler, it also keeps that press from opening one.
    void endEditing();

signals:
    // A value was changed by the user, and then Enter was pressed, the
    // current cell moved or the focus left the editor. Once per such moment.
    void valueCommitted();
    // Any change of the rows or values, by the user or by the program.
    void stringsChanged();
    // A mouse button went down in the editor, before any editing starts.
    void mousePressed();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void userEdited();
    void fitValueColumn();
    void placeCurrentAfterLoad();
    bool nearKeyColumnEdge(int x) const;
    bool holds(const QWidget *widget) const;
    void focusMoved(QWidget *old, QWidget *now);

    ValueListModel *m_model;
    // Column of the current cell, kept while the rows are replaced.
    int m_currentColumn = 1;
    bool m_modified = false;
    bool m_inMousePressed = false;
    bool m_pressCancelled = false;
    bool m_resizingKeys = false;
    int m_resizeStartX = 0;
    int m_resizeStartWidth = 0;
};
