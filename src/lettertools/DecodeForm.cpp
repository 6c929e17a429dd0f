/*
 * Supplies the decrypting variant of the key window: TKeyForm handles the box, the buttons and the
 * key's lifetime, and ApplyKey here replaces the main editor's whole text with the decrypted one.
 */
#include "lettertools/DecodeForm.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "core/textops/Crypt.h"

namespace bq {

// Must be set before N33Click runs, which calls exec() on it.
TDecodeForm* DecodeForm = nullptr;

TDecodeForm::TDecodeForm(QWidget* parent)
    : TKeyForm("DecodeForm", QStringLiteral("Text decoding"),
               QStringLiteral("Для успешной расшифровки текста вы должны ввести ключ, который вводили при "
                              "зашифровке. Если вы введете неверный ключ, то зашифрованные данные больше не "
                              "восстановятся!"),
               parent) {}

void TDecodeForm::ApplyKey(const std::string& key) {
    // Whole-text mode; a wrong key gives other bytes without any warning.
    TextEditor* e = Host().Editor();
    e->SetWholeText(DecryptText(key, e->WholeText()));
}

} // namespace bq
