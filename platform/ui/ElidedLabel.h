#pragma once

#include <QLabel>

// A one-line label for a text of any length, such as a file name: it takes
// whatever width its layout gives it and, when the text is wider, shows it
// shortened in the middle with "…", the whole text as its tooltip. text()
// is always the whole text.
class ElidedLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);

    // The text as it is drawn in the current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
