// Text table of the update prompt: one row per text, one column per language.
#include "UpdateTexts.h"

namespace vt {

namespace {

// One column per language, in the order each row lists them. Column 0 is the fallback in
// updateText.
constexpr int kColumns = 4;

// The notice of NotConfigured is drawn with the bitmap OSD font, which has
// ASCII only, so it carries no accents.
const char* const kTexts[static_cast<int>(UpdateStr::Count)][kColumns] = {
    {"ATUALIZAÇÃO DISPONÍVEL", "UPDATE AVAILABLE", "AGGIORNAMENTO DISPONIBILE", "ACTUALIZACIÓN DISPONIBLE"},
    {"AVISO IMPORTANTE:", "IMPORTANT NOTICE:", "AVVISO IMPORTANTE:", "AVISO IMPORTANTE:"},
    {"Salve o jogo antes de prosseguir.", "Save your game before proceeding.", "Salva il gioco prima di procedere.",
     "Guarda tu partida antes de continuar."},
    {"O aplicativo será reiniciado.", "The application will restart.", "L'applicazione verrà riavviata.",
     "La aplicación se reiniciará."},
    {"ATUALIZAR", "UPDATE", "AGGIORNA", "ACTUALIZAR"},
    {"CANCELAR", "CANCEL", "ANNULLA", "CANCELAR"},
    {"BAIXANDO ATUALIZAÇÃO", "DOWNLOADING UPDATE", "SCARICAMENTO IN CORSO", "DESCARGANDO ACTUALIZACIÓN"},
    {"Aguarde... Não feche o jogo.", "Please wait... Do not close the game.", "Attendere... Non chiudere il gioco.",
     "Espere... No cierre el juego."},
    {"ATUALIZAÇÃO CONCLUÍDA", "UPDATE COMPLETE", "AGGIORNAMENTO COMPLETATO", "ACTUALIZACIÓN COMPLETADA"},
    {"Arquivo instalado com sucesso!", "File installed successfully!", "File installato con successo!",
     "¡Archivo instalado con éxito!"},
    {"Reinicie para aplicar a nova versão.", "Restart to apply the new version.",
     "Riavvia per applicare la nuova versione.", "Reinicia para aplicar la nueva versión."},
    {"REINICIAR", "RESTART", "RIAVVIA", "REINICIAR"},
    {"AVISO DE ATUALIZAÇÃO", "UPDATE NOTICE", "AVVISO DI AGGIORNAMENTO", "AVISO DE ACTUALIZACIÓN"},
    {"Não foi possível concluir a atualização.", "Could not complete update.",
     "Impossibile completare l'aggiornamento.", "No se pudo completar la actualización."},
    {"FECHAR", "CLOSE", "CHIUDI", "CERRAR"},
    {"Atualizacao: atualizacoes nao configuradas nesta versao do programa.",
     "Update: updates are not configured in this build.",
     "Aggiornamento: aggiornamenti non configurati in questa versione del programma.",
     "Actualizacion: actualizaciones no configuradas en esta version del programa."},
};

}  // namespace

// Rows follow the UpdateStr enumerators in order, so a new enumerator needs its row at the same
// position before Count. More rows than Count fail to compile, while fewer rows leave the last
// entries as null pointers.
const char* updateText(UpdateStr id, int column) {
    int row = static_cast<int>(id);
    // An id outside the table returns an empty string instead of indexing past kTexts.
    if (row < 0 || row >= static_cast<int>(UpdateStr::Count)) return "";
    // An unknown column falls back to column 0, so a bad language index still gets text in the
    // first language.
    if (column < 0 || column >= kColumns) column = 0;
    return kTexts[row][column];
}

}  // namespace vt
