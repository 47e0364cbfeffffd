# Every packaged asset. In the resources each keeps its path relative to the
# repository root, which is the path the data and the code name (":/" + path).
file(GLOB_RECURSE BRAINHOP_ASSET_FILES CONFIGURE_DEPENDS
    ${BRAINHOP_REPOSITORY_ROOT}/assets/data/*.json
    ${BRAINHOP_REPOSITORY_ROOT}/assets/images/*.png
    ${BRAINHOP_REPOSITORY_ROOT}/assets/images/*.jpg
    ${BRAINHOP_REPOSITORY_ROOT}/assets/icons/*.png
    ${BRAINHOP_REPOSITORY_ROOT}/assets/fonts/*.ttf
    ${BRAINHOP_REPOSITORY_ROOT}/images/*.png)
