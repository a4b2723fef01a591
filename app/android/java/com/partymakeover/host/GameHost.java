// The phone's services as the game's library takes them from the app: the
// app implements this interface once and hands it to the library before the
// first surface (the host activity's native nativeSetHost). Every method is
// called from native code on whatever thread the game uses for it (the
// frame thread mostly, asset and sound loading threads too), so an
// implementation must be safe on any thread and return at once; listener
// events go back through the host activity's native nativePluginEvent, from
// any thread.
//
// Nothing here needs Android: the same interface is implemented by the JVM
// host the build tests with. Each method says which Android class a phone
// app uses for it.
package com.partymakeover.host;

public interface GameHost {
    // --- sound --------------------------------------------------------------
    // Effects play through android.media.SoundPool and the background music
    // through android.media.MediaPlayer; both decode MP3, OGG and WAV
    // themselves. `asset` is an asset name in the app's package
    // (AssetManager.openFd), or a file path when the app gave the library an
    // asset directory instead. The game keeps every sound rule itself
    // (volumes, mute, background and foreground); the host only plays.

    // SoundPool.load: the effect will be played soon.
    void preloadEffect(String asset);
    // SoundPool.play with loop -1 when `loop`, rate `pitch` (0.5..2), the
    // pan (-1 left .. 1 right) and gain (0..1) turned into left and right
    // volumes, times the effects volume. Answers the stream id, 0 when it
    // could not play.
    int playEffect(String asset, boolean loop, float pitch, float pan, float gain);
    // SoundPool.stop of a stream playEffect answered.
    void stopEffect(int stream);
    // SoundPool.stop of every stream still playing.
    void stopAllEffects();
    // SoundPool.autoPause.
    void pauseAllEffects();
    // SoundPool.autoResume.
    void resumeAllEffects();
    // 0..1: SoundPool.setVolume of the streams playing, and of those that
    // start later.
    void setEffectsVolume(float volume);
    // MediaPlayer.setDataSource, setLooping, prepare, start; replaces any
    // music playing.
    void playMusic(String asset, boolean loop);
    // MediaPlayer.stop.
    void stopMusic();
    // MediaPlayer.pause.
    void pauseMusic();
    // MediaPlayer.start after a pause.
    void resumeMusic();
    // 0..1: MediaPlayer.setVolume.
    void setMusicVolume(float volume);
    // MediaPlayer.isPlaying: false once music that does not loop has ended.
    boolean isMusicPlaying();

    // --- packaged assets ----------------------------------------------------
    // Pictures, particle files and sounds, read from the app's package with
    // android.content.res.AssetManager.open; no unpacking step.

    // The asset's length in bytes (AssetManager.open, then
    // InputStream.available: an asset's stream knows it), -1 when the
    // package holds no such asset.
    long assetLength(String name);
    // The whole asset (AssetManager.open, InputStream.readAllBytes), null
    // when it cannot be read.
    byte[] readAsset(String name);

    // --- adverts and analytics ---------------------------------------------
    // The AdMob SDK (com.google.android.gms.ads: MobileAds.initialize,
    // InterstitialAd.load and show) and the Unity Ads SDK
    // (com.unity3d.ads.UnityAds: initialize, load, show). Their callbacks go
    // back through nativePluginEvent under the names the game uses:
    // "onAdMobLoaded", "onAdMobFailedToLoad", "onAdMobClicked",
    // "onAdMobWillPresentFullScreen", "onAdMobDismissedFullScreen",
    // "onAdMobBannerShown", "unityAdsReady", "unityAdsDidStart",
    // "unityAdsDidFinish" (detail "completed", "skipped" or "error"),
    // "unityAdsDidError", "unityAdsDidClick", "unityAdsBannerDidLoad",
    // "unityAdsBannerDidShow", "unityAdsBannerDidHide",
    // "unityAdsBannerDidError". An app without one of the SDKs answers false
    // from its ready checks: the game then never shows that network.

    // MobileAds.initialize.
    void adMobInit();
    // InterstitialAd.load of the named advert.
    void adMobCache(String name);
    // Whether the named advert is loaded and not shown yet.
    boolean adMobIsAvailable(String name);
    // InterstitialAd.show of the named advert, if it is loaded.
    void adMobShow(String name);
    // UnityAds.initialize.
    void unityAdsInit();
    // UnityAds.load of the placement.
    void unityAdsCache(String placement);
    // Whether the placement is loaded.
    boolean unityAdsIsReady(String placement);
    // UnityAds.show of the placement, if it is loaded.
    void unityAdsShow(String placement);
    // FirebaseAnalytics.getInstance.
    void analyticsInit();
    // FirebaseAnalytics.logEvent with a Bundle of the parameters, given as
    // key, value, key, value, ...
    void logEvent(String name, String[] keysAndValues);
    // FirebaseAnalytics.setAnalyticsCollectionEnabled.
    void setAnalyticsCollectionEnabled(boolean enabled);

    // --- the rest -------------------------------------------------------------
    // startActivity of an android.content.Intent.ACTION_VIEW for the address
    // (http, https or market: the library refuses every other scheme first).
    void openAddress(String address);
    // android.util.Log.println(priority, tag, text): every line the library
    // logs, with its priority: LOG_INFO (what the game is doing), LOG_WARN
    // (something went wrong that the game survives: a missing asset, a
    // refused call) or LOG_ERROR (the game cannot go on: its launch failed).
    // They are android.util.Log's INFO, WARN and ERROR, so println takes
    // them as they are (or call Log.i, Log.w, Log.e).
    int LOG_INFO = 4;
    int LOG_WARN = 5;
    int LOG_ERROR = 6;
    void log(int priority, String tag, String text);
    // The photo shoot saved its picture at this path in the app's files
    // directory: MediaStore (or MediaScannerConnection.scanFile) can offer
    // it to the device's gallery.
    void pictureSaved(String path);
}
