/*
 * Each override first appends the request to its record, then takes the front of its queue; when
 * that queue is empty it adds one to Unscripted and gives a refusing answer. TScopedScriptedUiHook
 * puts its own hook in through SetUiHook and puts the previous hook back when it is destroyed.
 */
#include "platform/ScriptedUiHook.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

std::vector<std::string> TScriptedUiHook::MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : Messages)
        out.push_back(m.Text);
    return out;
}

// Only the records and the counter are reset; answers and scripts still queued stay queued.
void TScriptedUiHook::Clear() {
    Messages.clear();
    ModalForms.clear();
    ModelessForms.clear();
    FileDialogs.clear();
    ColorDialogs.clear();
    FontDialogs.clear();
    PrintDialogs = 0;
    PrintRequests.clear();
    HelpRequests.clear();
    Unscripted = 0;
}

int TScriptedUiHook::MessageDlg(const TMessageRequest& request) {
    QRect placed;
    // A stand-in box is a widget, and a widget aborts the program without a widget
    // application; programs without one (most benchmark programs) record no placement.
    if (request.Place && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QWidget box;
        box.resize(PlacedBoxSize);
        request.Place(box);
        placed = box.frameGeometry();
    }
    Messages.push_back(
        {request.Text, request.Type, request.Buttons, request.HelpContext, request.Owner, placed});
    // A scripted answer is returned as it is, even when the box has no such button.
    if (!MessageAnswers.empty()) {
        int answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    }
    ++Unscripted;
    // The unscripted answer is the first of these buttons that the box has. A Yes/No box gets
    // mrNo. A box with only Yes and Retry has none of them and gets mrOk.
    for (TMsgDlgBtn b : {mbCancel, mbOK, mbNo, mbAbort, mbIgnore})
        if (request.Buttons.Contains(b)) return ModalResultOf(b);
    return mrOk;
}

int TScriptedUiHook::ExecModal(QDialog& dialog) {
    ModalForms.push_back(&dialog);
    if (!ModalScripts.empty()) {
        // The script is moved out before the pop, because the pop destroys the queued copy.
        auto script = std::move(ModalScripts.front());
        ModalScripts.pop_front();
        int r = script(dialog);
        // Rejected becomes mrCancel, as TQtUiHook::ExecModal reports it.
        return r == QDialog::Rejected ? mrCancel : r;
    }
    ++Unscripted;
    return mrCancel;
}

void TScriptedUiHook::ShowModeless(QWidget& form) {
    ModelessForms.push_back(&form);
}

bool TScriptedUiHook::FileDialog(TFileDialogRequest& request) {
    FileDialogs.push_back(request);
    if (FileAnswers.empty()) {
        ++Unscripted;
        return false;
    }
    std::string answer = FileAnswers.front();
    FileAnswers.pop_front();
    // An empty answer is a scripted Cancel, so Unscripted is not counted and FileName keeps its
    // old value.
    if (answer.empty()) return false;
    request.FileName = answer;
    return true;
}

bool TScriptedUiHook::ColorDialog(TColorDialogRequest& request) {
    // The colour is recorded before the script can change it.
    ColorDialogs.push_back(request.Color);
    if (ColorScripts.empty()) {
        ++Unscripted;
        return false;
    }
    auto script = std::move(ColorScripts.front());
    ColorScripts.pop_front();
    return script(request);
}

bool TScriptedUiHook::FontDialog(TFontDialogRequest& request) {
    FontDialogs.push_back(request.Font);
    if (FontScripts.empty()) {
        ++Unscripted;
        return false;
    }
    auto script = std::move(FontScripts.front());
    FontScripts.pop_front();
    return script(request);
}

bool TScriptedUiHook::PrintDialog(TPrintDialogRequest& request) {
    ++PrintDialogs;
    // A copy is stored before any script edits the request, so it holds the request as it was
    // asked.
    PrintRequests.push_back(request);
    if (!PrintScripts.empty()) {
        auto script = std::move(PrintScripts.front());
        PrintScripts.pop_front();
        return script(request);
    }
    if (PrintAnswers.empty()) {
        ++Unscripted;
        return false;
    }
    bool answer = PrintAnswers.front();
    PrintAnswers.pop_front();
    return answer;
}

void TScriptedUiHook::ShowHelp(const THelpRequest& request) {
    HelpRequests.push_back(request);
}

TScopedScriptedUiHook::TScopedScriptedUiHook() {
    auto hook = std::make_unique<TScriptedUiHook>();
    // The pointer is taken before the move, which empties the unique_ptr.
    hook_ = hook.get();
    previous_ = SetUiHook(std::move(hook));
}

TScopedScriptedUiHook::~TScopedScriptedUiHook() {
    // Putting the previous hook back destroys the scripted hook, so any pointer from operator-> is
    // dangling after this.
    SetUiHook(std::move(previous_));
}
