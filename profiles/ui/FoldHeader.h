#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The bar over one editor: 18 pixels high on the button-shadow colour, its
// caption preceded by six blanks, and the small "-"/"+" button that folds the
// editor away and back. The bar only reports clicks; folding is its owner's.
class FoldHeader final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BarHeight = 18;

    FoldHeader(const QString &caption, QWidget *parent = nullptr);

    QToolButton *foldButton() const { return m_button; }
    QString caption() const;

signals:
    void foldClicked();
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_caption;
    QToolButton *m_button;
};
