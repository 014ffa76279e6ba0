// The cloud-save controller: Google account link, backup upload, restore
// and the dialog that operates them. Static functions over file-local state;
// every member runs on the main thread, the network on detached workers.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Renderer;

namespace vt {

class VM;

struct DeviceCodeInfo {
    std::string userCode;
    std::string deviceCode;
    std::string verificationUrl;
    int32_t expiresIn = 0;
    int32_t interval = 0;
};

struct CloudBackupInfo {
    bool exists = false;
    std::string fileId;
    std::string modifiedText;
    std::string description;
    int64_t size = 0;
};

class CloudSave {
public:
    static void init();
    static void shutdown();

    static int getState();
    static std::string getStatusMessage();
    static int getStatusMessageId();
    // Copies: the workers may replace the records at any time.
    static DeviceCodeInfo getDeviceCodeInfo();
    static CloudBackupInfo getCloudBackupInfo();
    static bool isModalActive();
    static bool isLoggedIn();

    static void openModal(VM* vm);
    static void closeModal();

    static void startLogin();
    static void cancelLogin();
    static void logout();

    static void queryCloudBackupAsync();
    static void uploadBackupAsync();
    static void requestRestore();
    static void cancelRestore();
    static void confirmRestore(VM* vm);

    static bool handleInput(int key, VM* vm);
    static void handleClick(int x, int y, VM* vm);
    static void update(VM* vm);
    static void drawModal(SDL_Renderer* renderer, int width, int height);
};

}  // namespace vt
