#pragma once

class QCoreApplication;

namespace platform {

// Makes Bulgarian the program's language, Qt's own texts included (message-box
// buttons "Да"/"Не", the text fields' context menus). Returns false when Qt's
// Bulgarian translation is not installed.
bool installBulgarianTranslation(QCoreApplication &app);

} // namespace platform
