// lumio-editor-classic: the programming editor of the earlier board generation, the same editor with
// the classic edition (its own menus and commands come with the edition).
#include "ui/app/application.h"

int main(int argc, char** argv) {
    lumio::CMy1App app(argc, argv, lumio::Edition::Classic);
    return app.run();
}
