#pragma once

#include <QStringList>
#include <QTableView>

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

    void ClearRows();
    // Appends a row and returns its number.
    int AppendRow(const QString &key, const QString &value = QString());
    int RowCount() const;
    // The first row whose key equals key ignoring ASCII case; -1 when none.
    int FindRow(const QString &key) const;
    QString KeyAt(int row) const;
    // What the key cell shows: a caption given to the row (a key in the
    // user's language), otherwise the key itself. Rows are still found by key.
    void SetRowCaption(int row, const QString &caption);
    QString CaptionAt(int row) const;
    QString ValueAt(int row) const;
    void SetValueAt(int row, const QString &value);
    // The value of the row with that key; "" when there is none.
    QString Value(const QString &key) const;
    // Sets the value of the row with that key, appending a row when the key is missing.
    void SetValue(const QString &key, const QString &value);

    void SetRowReadOnly(int row, bool readOnly);
    // Makes the row a drop-down list of the choices.
    void SetRowPickList(int row, const QStringList &choices);
    bool IsRowReadOnly(int row) const;
    bool IsRowPickList(int row) const;
    QStringList RowChoices(int row) const;

    // The current cell's row; -1 when the editor has no rows.
    int CurrentRow() const;
    QString CurrentKey() const;
    void SetCurrentRow(int row);

    int KeyColumnWidth() const;
    void SetKeyColumnWidth(int width);

    // Whether the keyboard focus is in the editor or its typing field.
    bool HasEditorFocus() const;

    // Closes the typing field without taking its text. Called from a
    // mousePressed handler, it also keeps that press from opening one.
    void EndEditing();

signals:
    // A value was changed by the user, and then the current cell moved or
    // the focus left the editor. Once per such moment.
    void validate();
    // Any change of the rows or values, by the user or by the program.
    void stringsChanged();
    // A mouse button went down in the editor, before any editing starts.
    void mousePressed();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UserEdited();
    void FitValueColumn();
    void PlaceCurrentAfterLoad();
    bool NearKeyColumnEdge(int x) const;
    bool Holds(const QWidget *widget) const;
    void FocusMoved(QWidget *old, QWidget *now);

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
