// One user action as an undo step that knows the state it changed before and
// after (the formats or styles of its cells, as spans; the sheet's layout)
// and hands either to the document's function that sets it.
#pragma once

#include <QUndoCommand>
#include <functional>
#include <utility>

template <class State>
class TTwoStatesCommand : public QUndoCommand {
public:
    using TApply = std::function<void(const State& state)>;

    TTwoStatesCommand(TApply apply, State before, State after, const QString& text)
        : QUndoCommand(text),
          m_apply(std::move(apply)),
          m_before(std::move(before)),
          m_after(std::move(after)) {}

    void undo() override { m_apply(m_before); }
    void redo() override { m_apply(m_after); }

private:
    TApply m_apply;
    State m_before;
    State m_after;
};
