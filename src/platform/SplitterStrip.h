#pragma once

// The thin strip between two panes that the user drags to move their border: it reports mouse
// down, move and up with the mouse position in twips relative to the strip.

#include <QWidget>
#include <functional>

class SplitterStrip : public QWidget {
public:
    explicit SplitterStrip(QWidget* parent = nullptr);

    std::function<void(double x)> OnMouseDown;
    std::function<void(double x)> OnMouseMove;
    std::function<void(double x)> OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
