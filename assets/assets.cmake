# Every packaged asset. In the resources each keeps its path relative to the
# repository root, which is the path the data and the code name (":/" + path).
file(GLOB_RECURSE BRAINHOP_ASSET_FILES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/assets/data/*.json
    ${CMAKE_SOURCE_DIR}/assets/images/*.png
    ${CMAKE_SOURCE_DIR}/assets/images/*.jpg
    ${CMAKE_SOURCE_DIR}/assets/icons/*.png
    ${CMAKE_SOURCE_DIR}/assets/fonts/*.ttf
    ${CMAKE_SOURCE_DIR}/images/*.png)
