// An undo step made of two functions: redo makes the change (its first call
// is the change itself, as the step is pushed) and undo takes it back.
#pragma once

#include <QUndoCommand>
#include <functional>
#include <utility>

class TFunctionsCommand : public QUndoCommand {
public:
    TFunctionsCommand(std::function<void()> redo, std::function<void()> undo, const QString& text)
        : QUndoCommand(text), m_redo(std::move(redo)), m_undo(std::move(undo)) {}

    void redo() override { m_redo(); }
    void undo() override { m_undo(); }

private:
    std::function<void()> m_redo;
    std::function<void()> m_undo;
};
