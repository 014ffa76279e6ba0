// javax.microedition.media.Manager natives: players made from resource streams and locators.
#include <string>
#include <vector>

#include "MediaLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

constexpr const char* kPlayerImplClass = "javax/microedition/media/PlayerImpl";

// The bytes a player takes from a stream: the whole buffer of a
// ByteArrayInputStream, or of one wrapped directly in a DataInputStream,
// whatever has been read from it already. Any other stream gives none.
std::vector<uint8_t> streamBytes(Object* stream) {
    if (stream->kind == Kind::DataInput) stream = static_cast<Dis*>(stream)->in;
    if (!stream || stream->kind != Kind::ByteArrayInput) return {};
    return static_cast<Bais*>(stream)->buf;
}

// A new UNREALIZED player with loop count 1 (the object's defaults).
PlayerObj* newPlayer(VM& vm, std::vector<uint8_t> media, std::string contentType) {
    PlayerObj* player = vm.alloc<PlayerObj>(vm.mustClass(kPlayerImplClass), Kind::Player);
    player->media = std::move(media);
    player->contentType = std::move(contentType);
    return player;
}

// createPlayer:(Ljava/io/InputStream;Ljava/lang/String;)Ljavax/microedition/media/Player;
// The player keeps a private copy of the bytes; a null type is an empty one.
void Manager_createPlayer(VM& vm, Value* args, Value* result) {
    Object* stream = args[0].ref;
    if (!stream) vm.npe();
    *result = Value::ofRef(newPlayer(vm, streamBytes(stream), getStrUtf8(args[1].ref)));
}

// createPlayer:(Ljava/lang/String;)Ljavax/microedition/media/Player;
// There is no network or file playback: the player has no bytes and stays
// silent; the locator is kept as its content type.
void Manager_createPlayer_1(VM& vm, Value* args, Value* result) {
    *result = Value::ofRef(newPlayer(vm, {}, getStrUtf8(args[0].ref)));
}

const NativeRow kManagerNatives[] = {
    {"javax/microedition/media/Manager.createPlayer:(Ljava/io/InputStream;Ljava/lang/String;)Ljavax/microedition/media/Player;",
     Manager_createPlayer},
    {"javax/microedition/media/Manager.createPlayer:(Ljava/lang/String;)Ljavax/microedition/media/Player;",
     Manager_createPlayer_1},
};

}  // namespace

void registerManager(VM& vm) { addNatives(vm, kManagerNatives); }

}  // namespace vt
